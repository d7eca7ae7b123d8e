#include "storm/finger_storm.hpp"

#include <algorithm>
#include <array>
#include <random>
#include <sstream>

namespace aircup::storm {

namespace {

constexpr int kFingers = 5;

// How a finger behaves while it is down: quick taps (the tournament screen's tap window is 15
// frames), drags and flicks, and long holds (the zoom lens, a paddle held in place).
struct HoldKind {
    int shortest, longest;  // frames down
    double fastest;         // pixels a frame it may move
    double share;           // how often a press is of this kind
};
constexpr std::array<HoldKind, 4> kHolds{{
    {1, 8, 2, 0.45},
    {8, 90, 70, 0.35},
    {2, 12, 200, 0.05},  // a flick
    {90, 700, 6, 0.15},
}};
constexpr std::array<int, 3> kLongestIdle{4, 40, 200};

struct Finger {
    bool down = false;
    long until = 0;  // the frame it lifts (down) or presses again (up)
    double x = 0, y = 0, vx = 0, vy = 0;
};

class Storm {
  public:
    explicit Storm(const StormPlan& p) : plan_(p), rng_(p.seed) {
        for (Finger& f : fingers_)
            f.until = between(0, kLongestIdle[1]);
    }

    std::string script() {
        std::ostringstream out;
        out << "# touch storm, seed " << plan_.seed << ", " << plan_.frames << " frames\n";
        long quiet = 0, dumps = 0;
        auto flush = [&] {
            if (quiet > 0) out << "frames " << quiet << "\n";
            quiet = 0;
        };
        for (long frame = 0; frame < plan_.frames; ++frame) {
            std::string events;
            for (int i = 0; i < kFingers; ++i)
                events += step(i, frame);
            if (!events.empty()) {
                flush();
                out << events;
            }
            ++quiet;
            if ((frame + 1) % plan_.dumpEvery == 0) {
                flush();
                out << "dump " << dumpFile(plan_, ++dumps).string() << "\n";
            }
        }
        flush();
        return out.str();
    }

  private:
    long between(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }

    const HoldKind& pickHold() {
        double r = real(0, 1);
        for (const HoldKind& h : kHolds) {
            if (r < h.share) return h;
            r -= h.share;
        }
        return kHolds.back();
    }

    std::string step(int i, long frame) {
        Finger& f = fingers_[i];
        std::ostringstream e;
        if (!f.down) {
            if (frame < f.until) return {};
            const HoldKind& h = pickHold();
            f.down = true;
            f.until = frame + between(h.shortest, h.longest);
            f.x = real(0, plan_.width - 1);
            f.y = real(0, plan_.height - 1);
            f.vx = real(-h.fastest, h.fastest);
            f.vy = real(-h.fastest, h.fastest) / 2;
            e << "down " << i << " " << int(f.x) << " " << int(f.y) << "\n";
            return e.str();
        }
        if (frame >= f.until) {
            f.down = false;
            f.until = frame + between(0, kLongestIdle[std::size_t(between(0, 2))]);
            e << "up " << i << "\n";
            return e.str();
        }
        if (real(0, 1) < 0.3) return {};  // a finger at rest for a frame
        if (real(0, 1) < 0.05) {          // a change of heart
            f.vx = -f.vx;
            f.vy = real(-1, 1) * std::abs(f.vx) / 2;
        }
        // A finger stays on the glass: it stops at the display's edges.
        f.x = std::clamp(f.x + f.vx, 0.0, plan_.width - 1.0);
        f.y = std::clamp(f.y + f.vy, 0.0, plan_.height - 1.0);
        e << "move " << i << " " << int(f.x) << " " << int(f.y) << "\n";
        return e.str();
    }

    StormPlan plan_;
    std::mt19937_64 rng_;
    std::array<Finger, kFingers> fingers_{};
};

}  // namespace

std::string stormScript(const StormPlan& plan) {
    return Storm(plan).script();
}

std::filesystem::path dumpFile(const StormPlan& plan, long n) {
    return plan.dumps / ("d" + std::to_string(n) + ".json");
}

}  // namespace aircup::storm
