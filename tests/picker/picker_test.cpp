#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "picker/player_name.hpp"
#include "picker_fixture.hpp"
#include "support/null_renderer.hpp"
#include "tournament/catalogue.hpp"

namespace aircup {
namespace {

using testing::Picker;

TEST(CarouselTest, FirstRunCentresBelgiumBetweenAlgeriaAndCameroon) {
    Picker p;
    p.open();
    EXPECT_EQ(p.nations(),
              (std::vector<std::string>{"Algeria", "Argentina", "Australia", "Belgium",
                                        "Bosnia and Herzegovina", "Brazil", "Cameroon"}));
    EXPECT_EQ(centredNation(*p.t.game), "Belgium");
    const auto all = p.carousel();
    const double spacing = (1920 + 0.7 * 267 + 160) / 7;
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(all[i]->x, 960 + (i - 3) * spacing, 1e-9);
        EXPECT_EQ(all[i]->friction, 2);
    }
    EXPECT_NEAR(all[3]->scale(), 1.7, 1e-9);
    EXPECT_EQ(all[3]->depth, -all[3]->scale());
    EXPECT_EQ(all[0]->scale(), 0.7);
}

TEST(CarouselTest, LastPickThirtyOneCentresTheUnitedStatesAndWraps) {
    Picker p;
    p.store("lastc", "mid", 31);
    p.open();
    EXPECT_EQ(p.nations(),
              (std::vector<std::string>{"Spain", "Switzerland", "Uruguay", "United States",
                                        "Algeria", "Argentina", "Australia"}));
    EXPECT_EQ(centredNation(*p.t.game), "United States");
}

TEST(CarouselTest, TallerPickerPlacesTheRowInProportion) {
    Picker p({1280, 800});  // picker 1920 x 1200
    p.open();
    EXPECT_EQ(p.t.game->screenSize().y, 1200);
    EXPECT_NEAR(p.carousel()[0]->y, 700 * 1200 / 1080.0, 1e-9);
}

TEST(CarouselTest, FlickIsLimitedAndGlidesToAnExactStopAtTheCentre) {
    Picker p;
    p.open();
    p.down({900, 700});
    p.t.frames(1);
    p.move({1400, 700});
    p.t.frames(1);
    for (const ObjectPicker* e : p.carousel())
        EXPECT_EQ(e->hspeed, 200);
    p.up();
    p.t.frames(1);
    p.settle();
    const ObjectPicker* c = centredPicker(*p.t.game);
    EXPECT_EQ(c->x, 960);
    // The ring still shows seven neighbours in order, centred nation in the middle.
    std::vector<ObjectPicker*> byX = p.carousel();
    std::sort(byX.begin(), byX.end(), [](auto* a, auto* b) { return a->x < b->x; });
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(byX[i]->nation(), wrapPosition(byX[i - 1]->nation() + 1));
    EXPECT_EQ(byX[3], c);
}

// Arrows turn the ring an entry each, however quickly they follow each other: a press while
// the ring still glides goes one entry past where it was heading, never restarts its glide.
TEST(CarouselTest, EachArrowTurnsTheRingOneEntryEvenWhileItGlides) {
    struct Case {
        const char* keys;  // L and R, `gap` frames apart
        int gap;
        int turn;  // entries the centred nation moves along the ring, rightwards positive
    } cases[] = {
        {"L", 0, 1},   {"LL", 2, 2},    {"LL", 12, 2}, {"LLL", 1, 3},
        {"RR", 4, -2}, {"RRRR", 3, -4}, {"LR", 3, 0},  {"LLR", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys + std::string(" every ") + std::to_string(c.gap) + " frames");
        Picker p;
        p.open();
        p.t.frames(20);                     // past the frames a new screen takes no arrow in
        testing::pressKey(p.t, Key::Left);  // the first key may only show the focus
        p.t.frames(2);                      // an arrow turns the ring a frame after it
        p.settle();
        const int before = centredPicker(*p.t.game)->nation();
        for (const char* k = c.keys; *k; ++k) {
            testing::pressKey(p.t, *k == 'L' ? Key::Left : Key::Right);
            p.t.frames(c.gap);
        }
        p.t.frames(2);
        p.settle();
        const ObjectPicker* centred = centredPicker(*p.t.game);
        EXPECT_EQ(centred->x, 960);
        // A ring turning right brings the entry before the centred one to the centre.
        EXPECT_EQ(centred->nation(), wrapPosition(before - c.turn));
    }
}

// The scale each entry's paddle is drawn at, by its image.
class PaddleScales final : public testing::NullRenderer {
  public:
    void image(std::string_view name, double, double, const ImageStyle& s) override {
        drawn[std::string(name)] = s.xscale;
    }
    std::map<std::string, double> drawn;
};

// A window draws between the 50 Hz frames: an entry of a turning ring grows and shrinks with
// where it is drawn, as evenly as it moves, and has its own scale exactly where it stands.
TEST(CarouselTest, BetweenFramesAnEntryIsDrawnAtTheSizeOfWhereItIsDrawn) {
    PaddleScales r;
    Picker p({1920, 1080}, &r);
    p.open();
    p.down({900, 700});
    p.t.frames(1);
    p.move({1000, 700});
    p.t.frames(1);
    p.up();
    std::map<std::string, double> before;
    for (const ObjectPicker* e : p.carousel())
        before[e->image] = e->scale();
    p.t.game->frame(Game::Drawing::Later);
    int growing = 0;
    for (const ObjectPicker* e : p.carousel()) {
        const double was = before.at(e->image), now = e->scale();
        growing += now > was;
        p.t.game->redraw(0.5);
        const double drawn = r.drawn.at(e->image);
        EXPECT_GE(drawn, std::min(was, now)) << e->nationName();
        EXPECT_LE(drawn, std::max(was, now)) << e->nationName();
        // Away from the smallest size, scale is linear in x on either side of the centre, and
        // no entry crosses the centre here.
        if (std::min(was, now) > ObjectPicker::kSmallestScale) {
            EXPECT_NEAR(drawn, (was + now) / 2, 1e-9) << e->nationName();
        }
        p.t.game->redraw(1);
        EXPECT_EQ(r.drawn.at(e->image), now) << e->nationName();
    }
    EXPECT_GT(growing, 0);
}

TEST(CarouselTest, SmallMovesDoNotDrag) {
    Picker p;
    p.open();
    p.down({960, 700});
    p.t.frames(1);
    p.move({966, 700});
    p.t.frames(2);
    EXPECT_EQ(p.carousel()[0]->hspeed, 0);
    p.move({967, 700});
    p.t.frames(1);
    EXPECT_EQ(p.carousel()[0]->hspeed, 7);
}

// Shifts the whole ring so the centred entry stands `offset` from the centre, standing still.
void shiftRing(Picker& p, double offset) {
    const double by = 960 + offset - centredPicker(*p.t.game)->x;
    for (ObjectPicker* e : p.carousel()) {
        e->x += by;
        e->hspeed = 0;
    }
}

TEST(CarouselTest, SnapFromTheLeftMovesEightAFrameThenStopsAtTheCentre) {
    Picker p;
    p.open();
    shiftRing(p, -50);
    ObjectPicker* c = centredPicker(*p.t.game);
    p.t.frames(1);
    EXPECT_EQ(c->hspeed, 8);
    std::vector<double> xs;
    for (int i = 0; i < 7; ++i) {
        p.t.frames(1);
        xs.push_back(c->x);
    }
    EXPECT_EQ(xs, (std::vector<double>{918, 926, 934, 942, 950, 960, 960}));
    for (const ObjectPicker* e : p.carousel())
        EXPECT_EQ(e->hspeed, 0);
}

TEST(CarouselTest, SnapFromTheRightLowersTheSpeedByEightEachStep) {
    Picker p;
    p.open();
    shiftRing(p, 50);
    ObjectPicker* c = centredPicker(*p.t.game);
    p.t.frames(1);
    EXPECT_EQ(c->hspeed, -8);
    p.t.frames(1);  // moved 8, friction left 6, the snap takes 8 more
    EXPECT_EQ(c->hspeed, -14);
    p.settle();
    EXPECT_EQ(c->x, 960);
}

TEST(CarouselTest, EntriesThatTouchAllGoBackToWhereTheyStarted) {
    Picker p;
    if (largePaddleImage("Brazil").empty()) GTEST_SKIP() << "the paddle images are not named yet";
    for (const Nation& n : kCatalogue)
        testing::addBox(p.t.assets, largePaddleImage(n.name), 267, 267);
    p.open();
    auto all = p.carousel();
    for (ObjectPicker* e : all)
        e->x += 30;
    all[1]->x = all[0]->x + 100;
    p.t.frames(1);
    for (ObjectPicker* e : all)
        EXPECT_NEAR(e->x, e->startX(), 1e-9);
}

// A single player picks the centred nation by a tap on it or by a press on the pick button: the
// nation is the player's, the last pick is kept, one more cup is counted as started, and the
// tournament screen opens in the next frame.
TEST(SinglePickTest, TheCentredNationIsPickedByATapOnItOrThePickButton) {
    struct Case {
        const char* how;
        Vec2 display;
        double lastPick;  // stored before, -1 for none (the default, Belgium's 3)
        double cupsBefore;
        bool button;
        std::string picked;
    };
    const Case cases[] = {
        {"a tap", {1920, 1080}, -1, 4, false, "Belgium"},
        {"a tap, 1280 layout", {1280, 800}, -1, 4, false, "Belgium"},
        {"the pick button", {1920, 1080}, 14, 0, true, "Germany"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Picker p(c.display);
        if (c.lastPick >= 0) p.store("lastc", "mid", c.lastPick);
        if (c.cupsBefore > 0) p.store("statistic", "tournamentssplayed", c.cupsBefore);
        p.open();
        if (c.button) {
            p.down(p.at("pickbutton"));
            p.t.frames(1);
        } else {
            p.tapCentre();
        }
        EXPECT_EQ(p.g().playerlist, std::vector<std::string>{c.picked});
        EXPECT_EQ(p.g().canpick, std::vector<std::string>{c.picked});
        EXPECT_EQ(p.stored("lastc", "mid"), c.lastPick >= 0 ? c.lastPick : 3);
        EXPECT_EQ(p.stored("statistic", "tournamentssplayed"), c.cupsBefore + 1);
        p.t.frames(1);
        EXPECT_EQ(p.t.game->screen(), "wcmain");
    }
}

TEST(SinglePickTest, TapsThatMoveOrMissDoNotPick) {
    Picker p;
    p.open();
    const ObjectPicker* c = centredPicker(*p.t.game);
    // Moved 4 sideways (the carousel does not drag yet, it needs more than 6).
    p.down({c->x, c->y});
    p.t.frames(1);
    p.move({c->x + 4, c->y});
    p.t.frames(1);
    p.up();
    p.t.frames(1);
    EXPECT_TRUE(p.g().playerlist.empty());
    p.settle();
    // Released 267 x 1.7 from the centre of the centred entry.
    const double reach = 267 * 1.7;
    p.tapAt({c->x, c->y + reach});
    EXPECT_TRUE(p.g().playerlist.empty());
    p.tapAt({c->x, c->y + reach - 1});
    EXPECT_EQ(p.g().playerlist.size(), 1u);
}

TEST(SinglePickTest, ANationTakenInThisSelectionCannotBePickedAgain) {
    Picker p;
    p.open();
    p.g().canpick.push_back("Belgium");
    p.tapCentre();
    EXPECT_TRUE(p.g().playerlist.empty());
    p.t.frames(1);
    EXPECT_EQ(p.t.game->screen(), "wcpick");
}

TEST(SinglePickTest, BackKeyRestartsAndThePreviousSelectionIsGone) {
    Picker p;
    p.open();
    p.g().canpick.push_back("Belgium");
    testing::pressKey(p.t, Key::Back);
    p.t.frames(1);
    EXPECT_EQ(p.t.game->screen(), "wcmainmenu");
    const Entity* play = p.t.game->findType("playbutton");
    p.tapAt({play->x, play->y});
    ASSERT_EQ(p.t.game->screen(), "wcpick");
    EXPECT_TRUE(p.g().canpick.empty());
    p.tapCentre();
    EXPECT_EQ(p.g().playerlist, std::vector<std::string>{"Belgium"});
}

TEST(SinglePickTest, LeavingWithRandomGroupsOffersNotTheUsualGroup) {
    for (const bool byBackKey : {true, false}) {
        Picker p;
        p.store("WC", "rando", 1);
        p.open();
        if (byBackKey) {
            testing::pressKey(p.t, Key::Back);
        } else {
            p.tapCentre();
        }
        p.t.frames(1);
        EXPECT_NE(p.t.game->screen(), "wcpick");
        EXPECT_EQ(p.stored("achievements", "Not the usua"), 1);
        EXPECT_EQ(p.stored("achievements", "hiddens"), 1);
    }
    Picker off;
    off.open();
    off.tapCentre();
    off.t.frames(1);
    EXPECT_EQ(off.stored("achievements", "Not the usua"), -1);
}

TEST(PlayerNameTest, KeepsTheFirstTwelveCharactersWithoutSplittingOne) {
    EXPECT_EQ(firstCharacters("abcdefghijklmnopqrst", 12), "abcdefghijkl");
    EXPECT_EQ(firstCharacters("short", 12), "short");
    EXPECT_EQ(firstCharacters("", 12), "");
    // Twelve two-byte letters and more: 24 bytes kept, never half a letter.
    EXPECT_EQ(firstCharacters("ääääääääääääöö", 12), "ääääääääääää");
    EXPECT_EQ(firstCharacters("Zoë 🙂🙂🙂🙂🙂🙂🙂🙂🙂", 12),
              "Zoë 🙂🙂🙂🙂🙂🙂🙂🙂");
}

}  // namespace
}  // namespace aircup
