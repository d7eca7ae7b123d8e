#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/audio.hpp"

struct Mix_Chunk;

namespace aircup::sdl {

struct MixerLibrary;

// Short named sounds through SDL_mixer. Chunks are made from the registry's PCM on first play.
class SdlAudio final : public Audio {
  public:
    // The device, else SDL's dummy driver (sounds "play" in silence but keep their length);
    // nullptr when neither opens, with one line on standard error.
    static std::unique_ptr<SdlAudio> open(const AssetRegistry& assets);
    // Silent until start() opens the device (a page starts its sound after the first picture).
    static std::unique_ptr<SdlAudio> unopened(const AssetRegistry& assets);
    // Opens the device, else the dummy driver; false, with one line on standard error, when
    // neither opens (and the sounds stay silent).
    bool start();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(std::string_view sound) override;
    bool playing(std::string_view sound) const override;
    std::string driver() const;

  private:
    explicit SdlAudio(const AssetRegistry& assets) : assets_(assets) {}
    Mix_Chunk* chunk(std::string_view sound);

    const AssetRegistry& assets_;
    const MixerLibrary* mix_ = nullptr;  // once start() found it
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: no such sound
};

// The sound as a WAV file in memory, which SDL_mixer converts to the device's format.
std::string wavFile(const SoundAsset& sound);

}  // namespace aircup::sdl
