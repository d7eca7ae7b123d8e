#include "game/autoplay.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <string_view>

#include "match/ball.hpp"
#include "match/geometry.hpp"
#include "match/paddle.hpp"
#include "match/quit.hpp"
#include "picker/controller.hpp"
#include "picker/toggle.hpp"
#include "shell/globals.hpp"
#include "shell/layout.hpp"
#include "shell/menu.hpp"
#include "shell/names.hpp"
#include "tournament/flow_geometry.hpp"
#include "tournament/zoom_magnifier.hpp"

namespace aircup {

namespace {

// The finger the player uses; a script that touches while autoplay is on should use others.
constexpr int kFinger = 0;
// Frames between two taps, so a screen has settled before the next touch lands.
constexpr int kRestFrames = 10;

// Getting round a ball that is behind the paddle (nearer its own goal): aim this far to the
// right of it and this far above or below it, then strike from the right.
constexpr double kRoundBehind = 120;
constexpr double kRoundAside = 140;
// A strike aims this far through the ball, so the paddle meets it at speed.
constexpr double kStrikeThrough = 40;
// Waiting for a ball on the other half: this far across the own half, following the ball's
// height by this fraction.
constexpr double kGuardAt = 0.8;
constexpr double kGuardFollow = 0.5;
// Keeps the finger off the pitch's very edge and just right of the centre line.
constexpr double kEdgeMargin = 2;
// A person reacts to the ball a few frames late.
constexpr std::size_t kReactionFrames = 3;
// A ball on the player's half that stays this near one spot (in its own diameters) for this
// many frames, crawling or rattling under the paddle, is stuck there; the player draws back for
// a while and comes again.
constexpr double kStuckWithin = 1;
constexpr int kStuckFrames = 15;
constexpr int kBackOffFrames = 25;

// One finger: it taps (down in one frame, up in the next, then a rest) or drags.
class Finger {
  public:
    // Lifts a tap, or a drag that is not wanted any more, or lets a rest run out; false when
    // the finger is free to touch.
    bool busy(Game& game, bool dragWanted) {
        if (tapping_ || (dragging_ && !dragWanted)) {
            queue(game, InputEvent::Type::TouchUp, {});
            tapping_ = dragging_ = false;
            rest_ = kRestFrames;
            return true;
        }
        if (rest_ > 0) {
            --rest_;
            return true;
        }
        return false;
    }
    bool dragging() const { return dragging_; }

    void tap(Game& game, Vec2 pixel) {
        queue(game, InputEvent::Type::TouchDown, pixel);
        tapping_ = true;
    }
    void drag(Game& game, Vec2 pixel) {
        // A script may have lifted the finger while the player was switched off.
        const bool down = dragging_ && game.input().touch(kFinger).down;
        queue(game, down ? InputEvent::Type::TouchMove : InputEvent::Type::TouchDown, pixel);
        dragging_ = true;
    }

  private:
    static void queue(Game& game, InputEvent::Type type, Vec2 pixel) {
        InputEvent e;
        e.type = type;
        e.point = kFinger;
        e.pos = pixel;
        game.input().queue(e);
    }

    bool tapping_ = false;
    bool dragging_ = false;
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

bool insideAny(const std::vector<Rect>& rects, Vec2 p) {
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains(p); });
}

// Rectangles of every live entity of a type.
template <class T>
void addBoxes(const Game& game, std::vector<Rect>& out) {
    for (const T* e : game.findAll<T>())
        out.push_back(e->bbox(game));
}

// What the player makes of the ball: where it was a reaction time ago, and whether it has been
// stuck on the player's half for so long that the paddle should let it go for a moment.
class Eyes {
  public:
    std::optional<Vec2> look(Game& game) {
        const Wmball* ball = game.find<Wmball>();
        if (!ball || ball->id() != ball_) {
            seen_.clear();
            still_ = backOff_ = 0;
            ball_ = ball ? ball->id() : kNoEntity;
        }
        if (!ball) return std::nullopt;
        const Vec2 now{ball->x, ball->y};
        const double near = kStuckWithin * ballSize(game, *ball).x;
        if (backOff_ > 0) {
            --backOff_;
        } else if (now.x <= game.screenSize().x / 2 ||
                   std::hypot(now.x - spot_.x, now.y - spot_.y) > near) {
            spot_ = now;
            still_ = 0;
        } else {
            ++still_;
        }
        if (still_ > kStuckFrames) {
            backOff_ = kBackOffFrames;
            still_ = 0;
        }
        seen_.push_back(now);
        if (seen_.size() > kReactionFrames) seen_.pop_front();
        return seen_.front();
    }
    bool backingOff() const { return backOff_ > 0; }

  private:
    std::deque<Vec2> seen_;
    EntityId ball_ = kNoEntity;
    Vec2 spot_;  // where the ball has stayed near, for `still_` frames
    int still_ = 0;
    int backOff_ = 0;
};

class BuiltInPlayer final : public Autopilot {
  public:
    void beforeFrame(Game& game) override {
        const bool onPitch = game.screen() == kPitchScreen;
        if (finger_.busy(game, onPitch)) return;
        for (const ScreenPlay& s : kPlays)
            if (s.screen == game.screen()) return (this->*s.play)(game);
    }
    void reset() override {
        finger_ = {};
        eyes_ = {};
    }

  private:
    struct ScreenPlay {
        std::string_view screen;
        void (BuiltInPlayer::*play)(Game&);
    };

    template <class T>
    void tapOn(Game& game) {
        if (const T* e = game.find<T>()) finger_.tap(game, toDisplay(game, centre(e->bbox(game))));
    }

    void mainMenu(Game& game) { tapOn<Playbutton>(game); }

    // The pick button takes the centred nation in single-player mode. The player plays alone:
    // a picker that opens in several-player mode is switched back (its one-time hint first),
    // unless players are registered already and the button can start their cup.
    void picker(Game& game) {
        const ToggleMultiplayer* toggle = game.find<ToggleMultiplayer>();
        const Pickbutton* pick = game.find<Pickbutton>();
        if (toggle && toggle->several() && !(pick && !pick->grey())) {
            if (toggle->hintShowing()) return finger_.tap(game, toDisplay(game, gotItCentre(game)));
            return tapOn<ToggleMultiplayer>(game);
        }
        tapOn<Pickbutton>(game);
    }

    // A quick tap anywhere moves the cup on (and on the finished cup, hides the podium and
    // then restarts). The first place tried is where the zoom hint's dismiss button stands;
    // the quit button and the bronze forfeit are never touched.
    void tournament(Game& game) {
        const Vec2 s = game.screenSize();
        std::vector<Rect> avoid;
        addBoxes<Magnifier>(game, avoid);
        if (const QuitObj* quit = game.find<QuitObj>()) {
            avoid.push_back(quit->bbox(game));
            avoid.push_back(forfeitArea(game));
        }
        constexpr std::array<Vec2, 4> kSpots{{{0.8, 0.8}, {0.5, 0.5}, {0.5, 0.3}, {0.3, 0.6}}};
        for (Vec2 spot : kSpots) {
            const Vec2 p{spot.x * s.x, spot.y * s.y};
            if (!insideAny(avoid, p)) return finger_.tap(game, toDisplay(game, p));
        }
    }

    // Drags the right paddle: strike a ball on the own half from its right, get round one that
    // is behind the paddle, and guard while the ball is on the other half. Like a person it
    // acts on where it saw the ball a moment ago, and when the ball sticks beside the paddle it
    // backs off and comes again.
    void pitch(Game& game) {
        const Wmyou* you = game.find<Wmyou>();
        if (!you) return;
        const Vec2 s = game.screenSize();
        const std::optional<Vec2> seen = eyes_.look(game);
        Vec2 target{kGuardAt * s.x, s.y / 2};
        // How far the paddle's centre gets: a ball beyond it cannot be passed, only struck.
        const double radius = you->bbox(game).width() / 2, border = globals(game).leftboarder;
        const double reach = s.x - border - radius;
        if (seen && seen->x > s.x / 2 && !eyes_.backingOff()) {
            if (seen->x >= you->x && seen->x < reach)
                target = {seen->x + kRoundBehind,
                          seen->y + (seen->y < s.y / 2 ? kRoundAside : -kRoundAside)};
            else
                target = {seen->x - kStrikeThrough, seen->y};
        } else if (seen) {
            target.y += (seen->y - s.y / 2) * kGuardFollow;
        }
        // The paddle steers to a point left of its finger.
        const double offset = matchLayout(game).fingerOffset;
        const Vec2 finger{std::clamp(target.x + offset, s.x / 2 + kEdgeMargin, s.x - kEdgeMargin),
                          std::clamp(target.y, kEdgeMargin, s.y - kEdgeMargin)};
        if (!finger_.dragging()) {
            // A press on the quit offer would abandon the match.
            std::vector<Rect> avoid;
            addBoxes<Yesobj>(game, avoid);
            if (insideAny(avoid, finger)) return;
        }
        finger_.drag(game, toDisplay(game, finger));
    }

    // After an abandoned match only the way back to the start is left.
    void looseroom(Game& game) { tapOn<QuitObj>(game); }

    static constexpr std::array<ScreenPlay, 5> kPlays{{
        {kMainMenuScreen, &BuiltInPlayer::mainMenu},
        {kPickerScreen, &BuiltInPlayer::picker},
        {kTournamentScreen, &BuiltInPlayer::tournament},
        {kPitchScreen, &BuiltInPlayer::pitch},
        {kLooseroomScreen, &BuiltInPlayer::looseroom},
    }};

    Finger finger_;
    Eyes eyes_;
};

}  // namespace

std::unique_ptr<Autopilot> makeAutopilot() {
    return std::make_unique<BuiltInPlayer>();
}

}  // namespace aircup
