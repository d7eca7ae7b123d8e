#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/game.hpp"

namespace aircup {

// Real time turned into the game's fixed frames, for a loop that presents at the display's own
// rate: how many frames are due, and where between the last two the picture then lies.
class FramePacer {
  public:
    static constexpr std::int64_t kTickMicros = 1000000 / kFramesPerSecond;
    // After a stall the loop catches up by at most this many frames, then lets the time go.
    static constexpr int kMaxCatchUp = 3;

    // Nothing is owed for the time up to `now`: the loop starts, or the game held still.
    void restart(std::int64_t now) {
        last_ = now;
        owed_ = 0;
    }
    // The next frame is due at once (the first picture is wanted as soon as can be).
    void oweFrame() { owed_ = std::max(owed_, kTickMicros); }
    void advance(std::int64_t now) {
        owed_ = std::min(owed_ + std::max<std::int64_t>(now - last_, 0), kMaxCatchUp * kTickMicros);
        last_ = now;
    }
    // Behind a dialog the game holds still, and no frames are owed for it.
    void forgive() { owed_ = 0; }
    bool due() const { return owed_ >= kTickMicros; }
    void ran() {
        owed_ -= kTickMicros;
        ++undrawn_;
    }
    // Frames run since the picture was last drawn.
    int undrawn() const { return undrawn_; }
    void drawn() { undrawn_ = 0; }
    double blend() const { return std::min(1.0, double(owed_) / kTickMicros); }
    // How long after `now` the next frame falls due.
    std::int64_t untilDue(std::int64_t now) const {
        return kTickMicros - owed_ - std::max<std::int64_t>(now - last_, 0);
    }

  private:
    std::int64_t last_ = 0;  // when real time was last turned into owed frames
    std::int64_t owed_ = 0;  // real time not yet turned into frames
    int undrawn_ = 0;
};

// One turn of a real-time loop at `now`: the frames due run through `runFrame`, which runs one
// with Game::Drawing::Later (none behind a dialog, none after one asked or the game ended), and,
// when the display wants a picture (`refresh`), it is drawn between the last two frames if it
// changed since the last.
struct LoopTurn {
    int ran = 0;
    bool drew = false;
};
LoopTurn playTurn(Game& game, FramePacer& pacer, std::int64_t now,
                  const std::function<void(Game&)>& runFrame, bool refresh = true);

}  // namespace aircup
