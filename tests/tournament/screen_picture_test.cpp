// The tournament screen drawn for real by the headless software renderer with the game's own
// art, checked at a few places whose colour the rules fix. Set AIRCUP_SCREEN_SHOTS=folder to
// keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "game/setup.hpp"
#include "match/geometry.hpp"
#include "match/paddle.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl_fixture.hpp"
#include "shell/globals.hpp"
#include "support/test_game.hpp"
#include "tournament/planner.hpp"
#include "tournament/screen.hpp"

namespace aircup {
namespace {

using testing::gameArt;
using testing::near;
using testing::show;

struct DrawnCup {
    explicit DrawnCup(std::vector<std::string> humans, Vec2 display) {
        PlatformOptions o;
        o.headless = true;
        o.headlessDisplay = display;
        o.renderer = PlatformOptions::RendererKind::Software;
        platform = SdlPlatform::create(o, gameArt(), &error);
        if (!platform) return;
        t = std::make_unique<testing::TestGame>(
            testing::TestGameOptions{.display = display,
                                     .wholeGame = true,
                                     .renderer = &platform->renderer(),
                                     .assets = &gameArt()});
        game = t->game.get();
        game->start();
        globals(*game).playerlist = std::move(humans);
        game->gotoScreen("wcmain");
        game->frame();
    }
    Planner& planner() { return *game->find<Planner>(); }
    Globals& g() { return globals(*game); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->frame();
    }
    void touch(InputEvent::Type type, Vec2 at = {}) {
        InputEvent e;
        e.type = type;
        e.pos = at;
        game->input().queue(e);
    }
    Pixmap picture(const std::string& name) {
        Pixmap p;
        EXPECT_TRUE(static_cast<sdl::SdlRenderer&>(platform->renderer()).capture(&p));
        if (const char* folder = std::getenv("AIRCUP_SCREEN_SHOTS")) {
            std::filesystem::create_directories(folder);
            platform->renderer().savePng(std::string(folder) + "/" + name + ".png");
        }
        return p;
    }
    // A played fixture: the human's side (the right-hand paddle) wins 2-0.
    void humanWins() {
        Planner& p = planner();
        p.playerscore = 2;
        p.enemyscore = 0;
        p.wcaddmatch(*game);
        p.wcrendermatches(*game);
        p.cup.sortGroups();
    }

    std::string error;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<testing::TestGame> t;
    Game* game = nullptr;
};

constexpr Vec2 kWide{1920, 1080}, kLow{1280, 800};

// The display pixel of a point of the tournament screen.
Vec2 pixel(const Game& game, Vec2 unit) {
    const Letterbox lb = game.letterbox();
    return {lb.offset.x + unit.x * lb.scale, lb.offset.y + unit.y * lb.scale};
}

Color at(const Pixmap& p, Vec2 px) {
    return p.at(int(px.x), int(px.y));
}

TEST(TournamentPictureTest, LegendSquaresSeparatorAndLensAtBothLayouts) {
    for (Vec2 display : {kWide, kLow}) {
        SCOPED_TRACE(display.x);
        DrawnCup cup({"Brazil"}, display);
        ASSERT_TRUE(cup.platform) << cup.error;
        cup.g().playtutorial = cup.g().haveshownzoomtut = 1;
        cup.frames(40);
        const std::string size = std::to_string(int(display.x));
        const Pixmap groups = cup.picture("groups-" + size);
        const double y = cup.game->screenSize().y * 11 / 16 - 28;
        const Vec2 green = pixel(*cup.game, {163, y}), purple = pixel(*cup.game, {181, y});
        EXPECT_TRUE(near(at(groups, green), Color::hex(0x008000), 8)) << show(at(groups, green));
        EXPECT_TRUE(near(at(groups, purple), Color::hex(0x800080), 8)) << show(at(groups, purple));

        // Held on the green square, the lens shows it twice as large beside the finger, once a
        // first lift has opened the lock.
        cup.touch(InputEvent::Type::TouchDown, green);
        cup.frames(20);
        cup.touch(InputEvent::Type::TouchUp);
        cup.frames(1);
        cup.touch(InputEvent::Type::TouchDown, green);
        cup.frames(20);
        ASSERT_TRUE(cup.game->secondView());
        const Pixmap lensed = cup.picture("lens-" + size);
        const View v = *cup.game->secondView();
        auto inLens = [&](Vec2 unit) {
            const double sx = v.port.width() / v.world.width();
            const double sy = v.port.height() / v.world.height();
            return Vec2{v.port.left + (unit.x - v.world.left) * sx,
                        v.port.top + (unit.y - v.world.top) * sy};
        };
        const Vec2 big = inLens({170, y + 6});  // near the square's far corner
        EXPECT_TRUE(near(at(lensed, big), Color::hex(0x008000), 8)) << show(at(lensed, big));
        EXPECT_FALSE(near(at(groups, big), Color::hex(0x008000), 60)) << show(at(groups, big));
        // The backdrop goes on under the lens with the colours of the place it enlarges.
        const Vec2 sky{300, y - 100};
        EXPECT_TRUE(near(at(lensed, inLens(sky)), at(groups, pixel(*cup.game, sky)), 3))
            << show(at(lensed, inLens(sky))) << " " << show(at(groups, pixel(*cup.game, sky)));
        cup.touch(InputEvent::Type::TouchUp);
        cup.frames(2);
    }
}

TEST(TournamentPictureTest, ZoomHintVeilAndChampionsGold) {
    for (Vec2 display : {kWide, kLow}) {
        SCOPED_TRACE(display.x);
        const std::string size = std::to_string(int(display.x));
        DrawnCup cup({"Germany"}, display);
        ASSERT_TRUE(cup.platform) << cup.error;
        cup.frames(5);
        const Pixmap hint = cup.picture("zoom-hint-" + size);
        const Color corner = hint.at(5, 5);
        EXPECT_GT(corner.b, 220) << show(corner);
        EXPECT_LT(corner.r, 90) << show(corner);

        cup.g().playtutorial = cup.g().haveshownzoomtut = 1;
        const Pixmap plain = [&] {
            cup.frames(1);
            return cup.picture("groups-germany-" + size);
        }();
        for (int i = 0; i < 12 && !cup.planner().cup.finished(); ++i) {
            cup.humanWins();
            cup.frames(30);
            if (i == 3) cup.picture("knockout-" + size);
        }
        ASSERT_TRUE(cup.planner().cup.finished());
        ASSERT_EQ(cup.g().winnerteam, "Germany");
        const Pixmap podium = cup.picture("podium-" + size);
        // A gold veil at 0.3: red hardly moves, blue drops by almost a third.
        const Color before = plain.at(5, 5), after = podium.at(5, 5);
        EXPECT_NEAR(after.r, before.r * 0.7 + 0xFF * 0.3, 4) << show(after);
        EXPECT_NEAR(after.b, before.b * 0.7, 4) << show(after);
    }
}

TEST(TournamentPictureTest, ScoreColonSitsOnThePitchsCentreLine) {
    for (Vec2 display : {kWide, kLow}) {
        SCOPED_TRACE(display.x);
        DrawnCup cup({"Brazil"}, display);
        ASSERT_TRUE(cup.platform) << cup.error;
        cup.game->gotoScreen("wmplayground");
        cup.frames(1);
        Planner& p = cup.planner();
        p.playtoframe = 0;
        p.playtoframeend = 1250;
        p.enemyscore = p.playerscore = 0;
        auto& r = static_cast<sdl::SdlRenderer&>(cup.platform->renderer());
        const Vec2 size = cup.game->screenSize();
        r.beginFrame(kBlack);
        r.beginView({{0, 0, size.x, size.y}, {0, 0, display.x, display.y}});
        drawMatchOverlay(*cup.game, r, p);
        r.endFrame();
        const Pixmap shot = cup.picture("overlay-" + std::to_string(int(display.x)));
        // "0:0" is symmetric, so its lit pixels centre on the colon.
        const double scoreY = (display.x == 1920 ? 109.35 : 73.2645) * display.x / size.x;
        Pixmap band(shot.width(), 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < shot.width(); ++x)
                band.set(x, y, shot.at(x, int(scoreY) - 20 + y));
        const Rect lit = testing::litBounds(band);
        ASSERT_LT(lit.left, lit.right);
        EXPECT_NEAR((lit.left + lit.right) / 2, display.x / 2, 3);
    }
}

// WCAG 2's relative luminance of a colour, and the contrast ratio of two luminances.
double luminance(Color c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
bool grass(Color c) {
    return c.g > c.r + 25 && c.g > c.b + 25;
}

// The score and the clock keep their gradient, with a dark rim that stands out from every band
// of the grass by at least 4.5:1, and a paddle passing under them hides none of it.
TEST(TournamentPictureTest, ScoreAndClockStandOutFromTheGrassAndOverAPaddle) {
    for (Vec2 display : {Vec2{1920, 1440}, kWide, Vec2{2520, 1080}, kLow}) {
        const std::string size =
            std::to_string(int(display.x)) + "x" + std::to_string(int(display.y));
        SCOPED_TRACE(size);
        DrawnCup cup({"Brazil"}, display);
        ASSERT_TRUE(cup.platform) << cup.error;
        Game& g = *cup.game;
        g.setAutoplay(true);  // taps on into the first match
        for (int f = 0; f < 2000 && g.screen() != "wmplayground"; ++f)
            g.frame();
        ASSERT_EQ(g.screen(), "wmplayground");
        cup.frames(2);
        // The right paddle away from the figures, then half under the clock at the halfway line.
        Wmyou& you = *g.find<Wmyou>();
        auto paddleAt = [&](Vec2 at) {
            you.place(g, at);
            you.sync(g);
            g.redraw();
        };
        paddleAt({g.screenSize().x * 0.75, g.screenSize().y * 0.75});
        const Pixmap shot = cup.picture("overlay-on-grass-" + size);
        const double m = display.x > 1280 ? 1.215 : 0.81405, w = g.screenSize().x;
        const Vec2 from = pixel(g, {w / 2 - 260 * m, 45 * m}),
                   to = pixel(g, {w / 2 + 260 * m, 230 * m});
        // The grass beside the figures, and the rim's colour: the commonest dark pixel by them.
        double darkest = 1, lightest = 0;
        std::map<std::uint32_t, int> dark;
        for (int y = int(from.y); y < int(to.y); ++y) {
            for (int x = int(from.x); x < int(to.x); ++x) {
                const Color c = shot.at(x, y);
                if (luminance(c) < 0.012) ++dark[c.r << 16 | c.g << 8 | c.b];
                if (x >= int(from.x + 80 * m) || !grass(c)) continue;
                darkest = std::min(darkest, luminance(c));
                lightest = std::max(lightest, luminance(c));
            }
        }
        ASSERT_FALSE(dark.empty()) << "no rim";
        const auto rim = std::max_element(dark.begin(), dark.end(),
                                          [](auto& a, auto& b) { return a.second < b.second; });
        ASSERT_GT(rim->second, 300) << "no rim";
        const Color r = Color::hex(rim->first);
        // Against the band it stands out from least.
        auto toGrass = [&](Color c) {
            return std::min(contrast(luminance(c), darkest), contrast(luminance(c), lightest));
        };
        double least = 1e9, most = 0;  // of the gradient's four colours
        for (const Color c : {Color::hex(0xFF0000), Color::hex(0x0000FF), Color::hex(0xFFA040),
                              Color::hex(0x800080)}) {
            least = std::min(least, toGrass(c));
            most = std::max(most, toGrass(c));
        }
        std::printf(
            "score and clock at %s: the rim %.1f:1 against the grass at the least, "
            "the gradient alone %.2f:1 to %.2f:1\n",
            size.c_str(), toGrass(r), least, most);
        EXPECT_GE(toGrass(r), 4.5);

        paddleAt({w / 2 + matchLayout(g).paddleRadius, 185 * m});
        const Pixmap covered = cup.picture("overlay-over-paddle-" + size);
        int figures = 0, hidden = 0, paddle = 0;
        for (int y = int(from.y); y < int(to.y); ++y) {
            for (int x = int(from.x); x < int(to.x); ++x) {
                const Color a = shot.at(x, y), b = covered.at(x, y);
                // The figures' own pixels, of the rim or of the gradient (red to blue, never
                // green, unlike the lines' paint), with no grass around them: the rim's soft edge
                // takes on what lies under it.
                const bool figure = luminance(a) < 0.012 || a.g + 40 < std::max(a.r, a.b);
                bool inside = x > display.x / 2 + 6 && figure;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        inside = inside && !grass(shot.at(x + dx, y + dy));
                if (grass(a)) {
                    paddle += !near(a, b, 0);
                } else if (inside) {
                    ++figures;
                    // Where the rim's copies overlap thinly, a shade of what is under shows.
                    hidden += !near(a, b, 24);
                }
            }
        }
        EXPECT_GT(paddle, 1000) << "the paddle is not under the figures";
        EXPECT_GT(figures, 1000);
        EXPECT_EQ(hidden, 0) << "of " << figures << " pixels of the figures";
    }
}

}  // namespace
}  // namespace aircup
