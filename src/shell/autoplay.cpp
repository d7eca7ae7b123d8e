#include "shell/autoplay.hpp"

#include <array>
#include <string_view>

namespace aircup {

namespace {

// The finger the player uses; a script that touches while autoplay is on should use others.
constexpr int kFinger = 0;
// Frames between two taps, so a screen has settled before the next touch lands.
constexpr int kRestFrames = 10;

// One finger that taps: down in one frame, up in the next, then a rest.
class Finger {
  public:
    // Lifts the finger or lets a rest run out; false when the finger is free for a new touch.
    bool busy(Game& game) {
        if (down_) {
            InputEvent up;
            up.type = InputEvent::Type::TouchUp;
            up.point = kFinger;
            game.input().queue(up);
            down_ = false;
            rest_ = kRestFrames;
            return true;
        }
        if (rest_ > 0) {
            --rest_;
            return true;
        }
        return false;
    }

    void tap(Game& game, Vec2 pixel) {
        InputEvent down;
        down.type = InputEvent::Type::TouchDown;
        down.point = kFinger;
        down.pos = pixel;
        game.input().queue(down);
        down_ = true;
    }

  private:
    bool down_ = false;
    int rest_ = 0;
};

// Where a point of the current screen, in units, shows on the display.
Vec2 toDisplay(const Game& game, Vec2 unit) {
    const Letterbox lb = game.letterbox();
    return {lb.offset.x + unit.x * lb.scale, lb.offset.y + unit.y * lb.scale};
}

Vec2 centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class BuiltInPlayer final : public Autopilot {
  public:
    void beforeFrame(Game& game) override {
        if (finger_.busy(game)) return;
        for (const ScreenPlay& s : kPlays)
            if (s.screen == game.screen()) return (this->*s.play)(game);
    }

  private:
    struct ScreenPlay {
        std::string_view screen;
        void (BuiltInPlayer::*play)(Game&);
    };

    void mainMenu(Game& game) {
        if (const Entity* play = game.findType("playbutton"))
            finger_.tap(game, toDisplay(game, centre(play->bbox(game))));
    }
    // Screens whose entities the player does not know yet: it waits there.
    void picker(Game&) {}
    void tournament(Game&) {}
    void pitch(Game&) {}

    static constexpr std::array<ScreenPlay, 4> kPlays{{
        {"wcmainmenu", &BuiltInPlayer::mainMenu},
        {"wcpick", &BuiltInPlayer::picker},
        {"wcmain", &BuiltInPlayer::tournament},
        {"wmplayground", &BuiltInPlayer::pitch},
    }};

    Finger finger_;
};

}  // namespace

std::unique_ptr<Autopilot> makeAutopilot() {
    return std::make_unique<BuiltInPlayer>();
}

}  // namespace aircup
