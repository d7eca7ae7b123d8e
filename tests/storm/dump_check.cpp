/*
 * Turns one parsed state dump into a list of fault messages. Each check builds a short-lived
 * Checker that tests the screen name, then the entity list and its coordinates, and goes on to the
 * pitch geometry only when nothing was wrong so far. The one thing remembered between dumps is the
 * frame of the last ball seen past a goal line; the Checker writes it through a reference into the
 * DumpChecker, so one DumpChecker must see its dumps in frame order.
 */
#include "storm/dump_check.hpp"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace aircup::storm {

namespace {

constexpr std::array<std::string_view, 6> kScreens{"wcmainmenu", "wcsettings",   "wcpick",
                                                   "wcmain",     "wmplayground", "looseroom"};
constexpr double kMouthPost = 0.22;  // the goal mouth is the middle 56 % of the end line
// The kick-off places, (W x 9/10, H / 2) and (W / 10, H / 2), lie a unit or two beyond the
// reach of a finger (the image's half width inside the border): a paddle not yet moved may
// stand there.
constexpr double kRightKickOff = 0.9, kLeftKickOff = 0.1;

struct Box {
    double x, y, halfW, halfH;
};

bool number(const nlohmann::json& j) {
    return j.is_number();
}

class Checker {
  public:
    Checker(const nlohmann::json& d, long& beyondGoalLine) : d_(d), beyond_(beyondGoalLine) {}

    std::vector<std::string> run() {
        const std::string screen = d_.value("screen", "");
        bool known = false;
        for (auto s : kScreens)
            known = known || screen == s;
        if (!known) fault("an unknown screen \"" + screen + "\"");
        if (!d_.contains("entities") || !d_["entities"].is_array()) {
            fault("no entity list");
            return faults_;
        }
        // A missing coordinate reads as null, which is no number, so it is reported just like one
        // of the wrong type.
        for (const auto& e : d_["entities"])
            if (!number(e.value("x", nlohmann::json())) || !number(e.value("y", nlohmann::json())))
                fault(e.value("type", "?") + " stands at no number");
        if (faults_.empty() && screen == "wmplayground") pitch();
        return faults_;
    }

  private:
    void fault(const std::string& why) {
        std::ostringstream s;
        s << "frame " << d_.value("frame", -1L) << ": " << why;
        faults_.push_back(s.str());
    }

    // Only the size is taken from bbox; the centre comes from x and y. A bbox of 100, 200, 180,
    // 260 gives halves of 40 and 30.
    static Box box(const nlohmann::json& e) {
        const auto& b = e.at("bbox");
        return {e.at("x").get<double>(), e.at("y").get<double>(),
                (b.at(2).get<double>() - b.at(0).get<double>()) / 2,
                (b.at(3).get<double>() - b.at(1).get<double>()) / 2};
    }

    // Both limits are inclusive and widened by the slack, but the message shows them without it.
    void outside(const std::string& what, double v, double lo, double hi, double slack) {
        if (v >= lo - slack && v <= hi + slack) return;
        std::ostringstream s;
        s << what << " at " << v << ", outside " << lo << " to " << hi;
        fault(s.str());
    }

    void pitch() {
        const double W = d_["screen_size"][0], H = d_["screen_size"][1];
        const auto& g = d_["globals"];
        const double T = g.value("topboarder", 0.0), L = g.value("leftboarder", 0.0);
        const double F = H - 2 * T;
        // With H 1080 and T 40, F is 1000 and the mouth runs from 260 to 820.
        const double mouthTop = T + kMouthPost * F, mouthBottom = H - T - kMouthPost * F;
        int balls = 0;
        for (const auto& e : d_["entities"]) {
            const std::string type = e.value("type", "");
            if (type == "wmyou" || type == "wmenemy") {
                const Box p = box(e);
                const bool right = type == "wmyou";
                // The kick-off place widens the area only where it lies further out. With W 1920,
                // L 60 and halfW 134, reach ends at 194 but the kick-off place is 192, so lo is
                // 192.
                const double lo = right ? W / 2 : std::min(L + p.halfW, W * kLeftKickOff);
                const double hi = right ? std::max(W - L - p.halfW, W * kRightKickOff) : W / 2;
                outside(type + " x", p.x, lo, hi, kPaddleSlack);
                outside(type + " y", p.y, T + p.halfH, H - T - p.halfH, kPaddleSlack);
            } else if (type == "wmball") {
                ++balls;
                const Box b = box(e);
                const double r = b.halfW;
                outside("the ball's y", b.y, T, H - T, kBallSlack);
                const bool onField = b.x >= L - kBallSlack && b.x <= W - L + kBallSlack;
                if (onField) continue;
                // Beyond an end line only through the mouth (grazing a post by up to its
                // radius); past a goal line only until the ball's next update counts the goal.
                outside("the ball's y beyond an end line", b.y, mouthTop - r, mouthBottom + r,
                        kBallSlack);
                if (b.x >= 0 && b.x <= W) continue;
                const long frame = d_.value("frame", -1L);
                // A ball dumped past the line in frame 41 and again in 42 is a fault, and once
                // more in 43, since the frame is stored each time. The test for 0 or more keeps
                // the starting -1 from matching a dump of frame 0.
                if (beyond_ >= 0 && beyond_ == frame - 1)
                    fault("the ball stays past a goal line (goal missed) at x " +
                          std::to_string(b.x));
                beyond_ = frame;
            }
        }
        // A pitch without a ball passes.
        if (balls > 1) fault(std::to_string(balls) + " balls on the pitch");
    }

    const nlohmann::json& d_;
    long& beyond_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> DumpChecker::check(const nlohmann::json& dump) {
    return Checker(dump, beyondGoalLine_).run();
}

}  // namespace aircup::storm
