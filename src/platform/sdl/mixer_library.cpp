/*
 * Hands out one table of SDL_mixer function pointers, filled by name from a library loaded at run
 * time if AIRCUP_MIXER_SONAME is defined, and from the linked functions otherwise.
 */
#include "platform/sdl/mixer_library.hpp"

#include <SDL.h>

#include "platform/sdl/late_library.hpp"

namespace aircup::sdl {

#ifdef AIRCUP_MIXER_SONAME

const MixerLibrary* mixerLibrary() {
    static LateLibrary lib(AIRCUP_MIXER_SONAME);
    static MixerLibrary m;
    // Being static, the load and the lookups run once. The chain stops at the first name not
    // found, so why() still tells of that one, and later calls report the same failure again.
    static const bool found =
        lib.find("Mix_OpenAudio", &m.openAudio) && lib.find("Mix_CloseAudio", &m.closeAudio) &&
        lib.find("Mix_AllocateChannels", &m.allocateChannels) &&
        lib.find("Mix_LoadWAV_RW", &m.loadWav) && lib.find("Mix_FreeChunk", &m.freeChunk) &&
        lib.find("Mix_PlayChannel", &m.playChannel) &&
        lib.find("Mix_HaltChannel", &m.haltChannel) && lib.find("Mix_Playing", &m.playing) &&
        lib.find("Mix_GetChunk", &m.getChunk);
    if (!found) SDL_SetError("%s", lib.why().c_str());
    return found ? &m : nullptr;
}

#else

const MixerLibrary* mixerLibrary() {
    static const MixerLibrary m{&Mix_OpenAudio,   &Mix_CloseAudio, &Mix_AllocateChannels,
                                &Mix_LoadWAV_RW,  &Mix_FreeChunk,  &Mix_PlayChannel,
                                &Mix_HaltChannel, &Mix_Playing,    &Mix_GetChunk};
    return &m;
}

#endif

}  // namespace aircup::sdl
