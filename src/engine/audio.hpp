#pragma once

#include <string_view>

namespace aircup {

class Audio {
  public:
    virtual ~Audio() = default;
    virtual void play(std::string_view sound) = 0;
    virtual bool playing(std::string_view sound) const = 0;
};

// No device: every sound is silent and nothing is ever playing.
class SilentAudio final : public Audio {
  public:
    void play(std::string_view) override {}
    bool playing(std::string_view) const override { return false; }
};

}  // namespace aircup
