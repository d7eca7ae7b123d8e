/*
 * Checks sound without a listener: one test opens the audio on a driver that cannot exist, the
 * other reads the bytes of a WAV made in memory, both from a generated square wave.
 */
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_audio.hpp"

namespace aircup::testing {
namespace {

SoundAsset beep(int samples) {
    SoundAsset s;
    s.sampleRate = 22050;
    for (int i = 0; i < samples; ++i)
        s.samples.push_back(std::int16_t(i % 40 < 20 ? 8000 : -8000));
    return s;
}

TEST(SdlAudio, MissingDeviceFallsBackToSilenceThatStillTimesSounds) {
    // A driver that does not exist stands for a machine without sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AssetRegistry assets;
    // 22050 samples at 22050 Hz last one second, so the beep is still running when playing() is
    // asked right after play().
    assets.addSound("sound_beep", beep(22050));
    auto audio = sdl::SdlAudio::open(assets);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->driver(), "dummy");
    EXPECT_FALSE(audio->playing("sound_beep"));
    audio->play("sound_beep");
    EXPECT_TRUE(audio->playing("sound_beep"));
    audio->play("sound_none");
    EXPECT_FALSE(audio->playing("sound_none"));
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, WavInMemoryHasAPlainPcmHeader) {
    const std::string wav = sdl::wavFile(beep(10));
    // Ten 16-bit samples make 20 bytes after the 44 of the header.
    ASSERT_EQ(wav.size(), 44u + 20u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    std::uint32_t rate = 0;
    std::memcpy(&rate, wav.data() + 24, 4);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(wav.substr(36, 4), "data");
}

}  // namespace
}  // namespace aircup::testing
