#pragma once

#include <SDL_mixer.h>

namespace aircup::sdl {

// The SDL_mixer functions the game calls: a late library (late_library.hpp) loaded when the
// sound starts, after the first picture, where the build has a shared one; else linked.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
};

// The library, loaded on the first call; null, with SDL's error saying why, when it cannot be.
const MixerLibrary* mixerLibrary();

}  // namespace aircup::sdl
