/*
 * Plays named sounds by wrapping their samples as WAV files in memory and letting SDL_mixer load
 * them. start() finds the mixer and opens a device, and until it succeeds play() and playing() do
 * nothing. The first play of a name builds its chunk, which stays in the map until the destructor
 * frees it. A voice is matched to its name by comparing chunk pointers.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/mixer_library.hpp"

namespace aircup::sdl {

namespace {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixBufferFrames = 1024;
// Enough voices that a burst of hits never cuts a sound short.
constexpr int kVoices = 16;

bool openDevice(const MixerLibrary& mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mix.openAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, kMixBufferFrames) == 0)
        return true;
    // Undoes the init above, so a second attempt chooses its driver afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// WAV numbers are little-endian whatever the machine: 0x1234 goes out as 34 12.
void put16(std::string& s, unsigned v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string& s, unsigned v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

}  // namespace

std::string wavFile(const SoundAsset& sound) {
    const unsigned bytes = unsigned(sound.samples.size() * 2);
    const unsigned rate = unsigned(sound.sampleRate > 0 ? sound.sampleRate : kMixRate);
    std::string s;
    s.reserve(44 + bytes);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 3 samples make 6 data bytes, a size of 42
    // and a file of 50.
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, bytes);
    for (std::int16_t v : sound.samples)
        put16(s, unsigned(std::uint16_t(v)));
    return s;
}

std::unique_ptr<SdlAudio> SdlAudio::open(const AssetRegistry& assets) {
    auto audio = unopened(assets);
    return audio->start() ? std::move(audio) : nullptr;
}

std::unique_ptr<SdlAudio> SdlAudio::unopened(const AssetRegistry& assets) {
    return std::unique_ptr<SdlAudio>(new SdlAudio(assets));
}

bool SdlAudio::start() {
    if (open_) return true;
    mix_ = mixerLibrary();
    if (!mix_) {
        std::fprintf(stderr, "aircup: no sound mixer (%s); playing without sound\n",
                     SDL_GetError());
        return false;
    }
    if (!openDevice(*mix_)) {
        // Copied now because the second attempt can overwrite SDL's error, and the message should
        // name the first failure.
        const std::string reason = SDL_GetError();
        // The environment may name a driver that is not there; the dummy one always is.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice(*mix_)) {
            std::fprintf(stderr, "aircup: no audio device (%s); playing without sound\n",
                         reason.c_str());
            return false;
        }
    }
    mix_->allocateChannels(kVoices);
    open_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Voices stop before their chunks are freed, and the chunks go before the mixer closes.
    mix_->haltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) mix_->freeChunk(c);
    mix_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

// Needs mix_, so play() checks open_ first. A missing, empty or unloadable sound is stored as
// null, so it is tried and reported only once.
Mix_Chunk* SdlAudio::chunk(std::string_view sound) {
    if (auto it = chunks_.find(sound); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const SoundAsset* a = assets_.sound(sound); a && !a->samples.empty()) {
        const std::string wav = wavFile(*a);
        // The 1 has the mixer free the stream; the loaded chunk has its own samples, so wav may go
        // at the end of this block.
        c = mix_->loadWav(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!c)
            std::fprintf(stderr, "aircup: sound %s: %s\n", std::string(sound).c_str(),
                         SDL_GetError());
    }
    chunks_.emplace(std::string(sound), c);
    return c;
}

void SdlAudio::play(std::string_view sound) {
    if (!open_) return;
    // Channel -1 takes any free voice; with all 16 busy the sound is dropped.
    if (Mix_Chunk* c = chunk(sound)) mix_->playChannel(-1, c, 0);
}

bool SdlAudio::playing(std::string_view sound) const {
    if (!open_) return false;
    auto it = chunks_.find(sound);
    if (it == chunks_.end() || !it->second) return false;
    // A finished channel can still name its last chunk, so it must also be playing.
    for (int ch = 0; ch < kVoices; ++ch)
        if (mix_->playing(ch) && mix_->getChunk(ch) == it->second) return true;
    return false;
}

}  // namespace aircup::sdl
