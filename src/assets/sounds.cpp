/*
 * Synthesises the game's short sound effects and registers a maker for each by name. A maker
 * allocates a silent Wave, mixes tone() and noise() layers into it by addition, and passes it to
 * finish(), which normalises the level and converts to 16-bit samples. Layers may overlap in time,
 * and whatever would run past the end of the wave is dropped, so silence() sets the total length.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "assets/parts.hpp"

namespace aircup::art {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;

using Wave = std::vector<float>;

Wave silence(double seconds) {
    return Wave(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// A repeatable noise source, so every build sounds the same.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float next() {
        // Relies on unsigned arithmetic wrapping at 2^32. The low 8 bits, the least random in this
        // kind of generator, are dropped; the remaining 24 bits divided by 2^23, less 1, give a
        // value from -1 up to just below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Adds a decaying tone from `start` seconds: its frequency glides from f0 to f1, a few odd
// harmonics give it body.
void tone(Wave& w, double start, double length, double f0, double f1, double gain, double decay,
          std::initializer_list<double> harmonics = {1.0}) {
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t n = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < n && from + i < w.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = f0 + (f1 - f0) * (double(i) / n);
        // The phase is accumulated step by step so that the wave stays continuous while the
        // frequency glides.
        phase += kTau * f / kRate;
        double v = 0;
        int k = 1;
        for (double h : harmonics) {
            v += h * std::sin(phase * k);
            // Steps 1, 3, 5, so {1, 0.33, 0.2} weights the fundamental, the third and the fifth
            // harmonic.
            k += 2;
        }
        // Ramps of 2 ms in and 4 ms out keep the tone from starting or stopping with an audible
        // click.
        const double attack = std::min(1.0, t / 0.002);
        const double release = std::min(1.0, (length - t) / 0.004);
        w[from + i] += static_cast<float>(v * gain * attack * release * std::exp(-t / decay));
    }
}

// Adds low-passed noise: the knock of a hit or the hiss of a sweep.
void noise(Wave& w, double start, double length, double gain, double decay, double smooth) {
    // A fresh source per call, so equal arguments add an identical burst.
    Noise src;
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t n = static_cast<std::size_t>(length * kRate);
    float low = 0;
    for (std::size_t i = 0; i < n && from + i < w.size(); ++i) {
        const double t = double(i) / kRate;
        // One-pole low-pass: low moves a fraction `smooth` of the way to each new value. Near 1
        // the noise stays bright, near 0 it turns dull and quieter.
        low += static_cast<float>((src.next() - low) * smooth);
        const double release = std::min(1.0, (length - t) / 0.004);
        w[from + i] += static_cast<float>(low * gain * release * std::exp(-t / decay));
    }
}

// Scales the wave to the given peak and converts it; the peak stays below full scale.
SoundAsset finish(const Wave& w, double peak) {
    float top = 0;
    for (float v : w)
        top = std::max(top, std::fabs(v));
    // Since the loudest sample is scaled to the peak, gains in the makers matter only relative to
    // one another. An all-zero wave gets factor 0 instead of a division by zero.
    const double k = top > 0 ? peak / top : 0;
    SoundAsset s;
    s.sampleRate = kRate;
    s.samples.reserve(w.size());
    for (float v : w) {
        const double x = std::clamp(v * k * 32767.0, -32767.0, 32767.0);
        s.samples.push_back(static_cast<std::int16_t>(std::lround(x)));
    }
    return s;
}

SoundAsset click() {
    Wave w = silence(0.035);
    tone(w, 0, 0.035, 1600, 1400, 1, 0.006);
    // At 4 ms the burst is as long as the release ramp, so it fades over its whole length.
    noise(w, 0, 0.004, 0.5, 0.002, 0.6);
    return finish(w, 0.5);
}

SoundAsset toggle() {
    Wave w = silence(0.11);
    tone(w, 0, 0.045, 880, 880, 1, 0.02, {1, 0.2});
    // Starts 5 ms after the first note ends, and its end at 0.05 + 0.06 matches the wave's 0.11 s.
    tone(w, 0.05, 0.06, 1320, 1320, 1, 0.025, {1, 0.2});
    return finish(w, 0.5);
}

SoundAsset refusal() {
    Wave w = silence(0.26);
    tone(w, 0, 0.12, 311, 300, 1, 0.12, {1, 0.33, 0.2});
    tone(w, 0.13, 0.13, 233, 220, 1, 0.12, {1, 0.33, 0.2});
    return finish(w, 0.45);
}

SoundAsset ballSpawn() {
    Wave w = silence(0.5);
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    // Each note enters 70 ms after the one before and is shortened by the same amount, so all four
    // end together at 0.5 s; the last runs from 0.21 for 0.29 s.
    for (int i = 0; i < 4; ++i)
        tone(w, i * 0.07, 0.5 - i * 0.07, notes[i], notes[i], 0.7, 0.12, {1, 0.15});
    noise(w, 0, 0.3, 0.25, 0.1, 0.08);
    return finish(w, 0.6);
}

SoundAsset paddleHit() {
    Wave w = silence(0.13);
    tone(w, 0, 0.13, 150, 85, 1, 0.03);
    noise(w, 0, 0.012, 0.8, 0.004, 0.35);
    return finish(w, 0.8);
}

SoundAsset wallHit() {
    Wave w = silence(0.08);
    tone(w, 0, 0.08, 390, 360, 1, 0.014);
    tone(w, 0, 0.06, 640, 600, 0.5, 0.01);
    noise(w, 0, 0.01, 0.5, 0.003, 0.5);
    return finish(w, 0.6);
}

}  // namespace

void addSounds(AssetRegistry& assets) {
    assets.addSound("sound_click", SoundMaker(click));
    assets.addSound("sound_togglestuff", SoundMaker(toggle));
    assets.addSound("sound_cant", SoundMaker(refusal));
    assets.addSound("sound_ballspawn", SoundMaker(ballSpawn));
    assets.addSound("sound_col", SoundMaker(paddleHit));
    assets.addSound("sound_wall", SoundMaker(wallHit));
}

}  // namespace aircup::art
