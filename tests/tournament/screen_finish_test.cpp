/*
 * Checks what the tournament screen adds around the bracket: the veil, podium, names and prompts
 * of a finished cup, then the zoom hint and the forfeit button. The cup is brought to the wanted
 * point by hand, through atStage and recorded results, and one frame is drawn before the recorder
 * is read. Places are compared exactly, and the recorder's order numbers tell what lies over what,
 * a higher one being drawn later. Texts whose alpha follows p.tca are compared with its value
 * after the frame.
 */
#include <gtest/gtest.h>

#include "tournament/flow_geometry.hpp"
#include "tournament/screen_fixture.hpp"

namespace aircup {
namespace {

using testing::ScreenCup;
using testing::ScreenRecorder;

constexpr double kW = 1920, kH = 1080;

// Recognises the veil by its alpha alone and returns the first match, or nothing when no such box
// was drawn. Colour and size are left for the caller to check.
std::optional<ScreenRecorder::Box> veil(const ScreenRecorder& r) {
    for (const auto& b : r.boxes)
        if (b.pass == 0 && b.alpha == 0.3) return b;
    return std::nullopt;
}

// Brazil's semi-final, then its final or its bronze match, with the goals it scores and lets in.
enum class Road { WinFinal, LoseFinal, WinBronze, LoseBronze };

// Takes a cup whose screen has been entered, since the planner must exist, and leaves it finished.
// Brazil heads the queue, so the first number given to recordHead is its own goals, and the other
// semi-final is simulated while the fixtures catch up.
void play(ScreenCup& cup, Road road) {
    Planner& p = cup.planner();
    cup.atStage({"Brazil", "Spain", "Germany", "Chile"}, 5);
    const bool reachesFinal = road == Road::WinFinal || road == Road::LoseFinal;
    cup.recordHead(reachesFinal ? 2 : 1, reachesFinal ? 1 : 2);
    if (reachesFinal) {
        cup.recordHead(road == Road::WinFinal ? 3 : 0, road == Road::WinFinal ? 0 : 3);
    } else {
        // The bronze match has its own recording call, so the paddle scores are set here directly
        // instead of through recordHead. The final needs no result from the test on this road, as
        // it is between computers.
        p.playerscore = road == Road::WinBronze ? 2 : 0;  // Brazil holds the right-hand paddle
        p.enemyscore = road == Road::WinBronze ? 0 : 3;
        p.wcaddmatchbronze(*cup.game);
    }
}

TEST(FinishedCupTest, VeilTellsTheSinglePlayersEnd) {
    struct Case {
        Road road;
        Color veil;
    };
    // Gold for the champion and grey for the beaten finalist, but black after the bronze match
    // whether it was won or lost.
    const Case cases[] = {{Road::WinFinal, Color::hex(0xFFD700)},
                          {Road::LoseFinal, Color::hex(0xB8C2C2)},
                          {Road::WinBronze, kBlack},
                          {Road::LoseBronze, kBlack}};
    // A new cup for each case, because play() carries the one it gets to its end.
    for (const Case& c : cases) {
        ScreenCup cup({"Brazil"});
        cup.enter();
        play(cup, c.road);
        ASSERT_TRUE(cup.planner().cup.finished());
        cup.frames(1);
        const auto v = veil(cup.recorder);
        ASSERT_TRUE(v) << int(c.road);
        EXPECT_EQ(v->colors[0], c.veil) << int(c.road);
        EXPECT_DOUBLE_EQ(v->rect.right, kW);
        EXPECT_DOUBLE_EQ(v->rect.bottom, kH);
        // The podium is drawn over the veil.
        EXPECT_GT(cup.recorder.image("gold")->order, v->order);
    }
}

TEST(FinishedCupTest, PodiumThenTouchAgainWithoutIt) {
    ScreenCup cup({"Brazil"});
    Planner& p = cup.enter();
    play(cup, Road::LoseBronze);
    cup.frames(1);
    // A reference to the live recorder, so after the second frame below the same name reads the
    // new drawing.
    const auto& r = cup.recorder;
    const Globals& g = cup.g();
    struct Piece {
        std::string image;
        double scale, x, y;
    };
    // Listed in the expected drawing order, which the loop checks too: gold, silver, bronze, each
    // medal followed by the nation above it. On this screen the gold medal is at (925, 620) and
    // the winner at (925, 460).
    const Piece pieces[] = {
        {"gold", 1, kW / 2 - 35, kH / 2 + 80},
        {p.playsprite[TeamName(g.winnerteam)], 0.8, kW / 2 - 35, kH / 2 - 80},
        {"silver", 0.8, 3 * kW / 4 - 170, kH / 2 - 80},
        {p.playsprite[TeamName(g.secteam)], 0.6, 3 * kW / 4 - 170, kH / 2 - 200},
        {"bronze", 0.8, kW / 4 + 100, kH / 2 - 80},
        {p.playsprite[p.cup.bronzewinner], 0.6, kW / 4 + 100, kH / 2 - 200},
    };
    // Starts below zero so that a first piece with order 0 still passes.
    int order = -1;
    for (const Piece& piece : pieces) {
        const auto img = r.imageAt(piece.image, piece.x, piece.y);
        ASSERT_TRUE(img) << piece.image;
        EXPECT_DOUBLE_EQ(img->style.xscale, piece.scale) << piece.image;
        EXPECT_GT(img->order, order) << piece.image;
        order = img->order;
    }
    const auto prompt = r.text("Touch to continue");
    ASSERT_TRUE(prompt);
    EXPECT_DOUBLE_EQ(prompt->x, kW / 2 - 30);
    EXPECT_DOUBLE_EQ(prompt->y, 8 * kH / 9 + 50);
    EXPECT_DOUBLE_EQ(prompt->style.alpha, p.tca);
    EXPECT_EQ(prompt->font, "font8");
    EXPECT_FALSE(r.text("Touch again to continue"));

    // Clearing show swaps the podium, veil and first prompt for the second prompt, while the cup
    // itself stays finished.
    p.show = false;
    p.tca = 0.4;
    cup.frames(1);
    EXPECT_FALSE(veil(r));
    EXPECT_FALSE(r.image("gold"));
    EXPECT_FALSE(r.text("Touch to continue"));
    const auto again = r.text("Touch again to continue");
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->x, kW / 2 - 30);
    EXPECT_DOUBLE_EQ(again->y, 8 * kH / 9 + 50);
    EXPECT_DOUBLE_EQ(again->style.alpha, p.tca);
    // The final's scores stay.
    EXPECT_TRUE(r.textAt(kW / 2 - 60, kH / 12 - 50));
}

TEST(FinishedCupTest, SeveralPlayersSeeTheirNamesOverTheirMedalsAndNoVeil) {
    ScreenCup cup({"Brazil", "Chile"});
    // The names that are looked for over the medals, keyed by nation.
    cup.g().playerteams = {{"Brazil", "Ann"}, {"Chile", "Bo"}};
    Planner& p = cup.enter();
    cup.atStage({"Brazil", "Spain", "Chile", "Germany"}, 5);
    cup.recordHead(2, 1);  // Brazil
    cup.recordHead(2, 1);  // Chile: the bronze match is between computers
    ASSERT_FALSE(p.cup.bronzePending());
    cup.recordHead(2, 1);  // Brazil beats Chile in the final
    ASSERT_TRUE(p.cup.finished());
    cup.frames(1);
    const auto& r = cup.recorder;
    EXPECT_FALSE(veil(r));
    const auto ann = r.text("Ann"), bo = r.text("Bo");
    ASSERT_TRUE(ann && bo);
    EXPECT_DOUBLE_EQ(ann->x, kW / 2 - 35);
    // The name's height above its nation's sprite shrinks with the scale: 460 - 328 = 132 is 165 *
    // 0.8 here, and 340 - 241 = 99 is 165 * 0.6 for the second place.
    EXPECT_DOUBLE_EQ(ann->y, kH / 2 - 212);
    EXPECT_DOUBLE_EQ(ann->style.xscale, 0.8);
    EXPECT_DOUBLE_EQ(bo->x, 3 * kW / 4 - 170);
    EXPECT_DOUBLE_EQ(bo->y, kH / 2 - 299);
    EXPECT_DOUBLE_EQ(bo->style.yscale, 0.6);
    // A computer bronze winner has no name over it.
    EXPECT_FALSE(r.textAt(kW / 4 + 100, kH / 2 - 299));
}

TEST(ScreenHintsTest, ZoomHintCoversEverythingAndTapToPlayBlinksUnderIt) {
    ScreenCup cup({"Brazil"});
    // Passing false leaves both hint flags as the started game has them, so the hints are still
    // due.
    Planner& p = cup.enter(/*hintsSeen=*/false);
    p.tca = 0.55;
    cup.frames(1);
    const auto& r = cup.recorder;
    const auto tap = r.text("Tap to play");
    ASSERT_TRUE(tap);
    EXPECT_DOUBLE_EQ(tap->x, kW / 2 - 30);
    EXPECT_DOUBLE_EQ(tap->y, kH / 9);
    EXPECT_DOUBLE_EQ(tap->style.xscale, 1.75);
    EXPECT_DOUBLE_EQ(tap->style.alpha, p.tca);
    EXPECT_EQ(tap->font, "font7");

    // Points into the recorder's own list, so it must not be used after the next frame refills
    // that list. The width test passes over narrower blue boxes.
    const ScreenRecorder::Box* blue = nullptr;
    for (const auto& b : r.boxes)
        if (b.pass == 0 && b.colors[0] == Color::hex(0x0000FF) && b.rect.width() == kW) blue = &b;
    ASSERT_TRUE(blue);
    EXPECT_DOUBLE_EQ(blue->alpha, 0.8);
    EXPECT_DOUBLE_EQ(blue->rect.bottom, kH);
    EXPECT_GT(blue->order, tap->order);
    const auto lens = r.imageAt("spr_holdtozoom", kW / 2 - 15, kH / 2);
    const auto finger = r.imageAt("spr_holdtozoom2", kW / 2 - 15, kH / 2 + 5);
    const auto words = r.textAt(kW / 2 - 15, kH / 6);
    const auto gotIt = r.imageAt("spr_gotit", 4 * kW / 5, 4 * kH / 5);
    ASSERT_TRUE(lens && finger && words && gotIt);
    EXPECT_EQ(words->text, "Hold to zoom");
    EXPECT_EQ(words->font, "font0");
    EXPECT_EQ(words->style.colors[2], kWhite);
    // Together with the check of blue against tap, this fixes the whole stack: prompt, blue cover,
    // lens, finger, words, button.
    EXPECT_LT(blue->order, lens->order);
    EXPECT_LT(lens->order, finger->order);
    EXPECT_LT(finger->order, words->order);
    EXPECT_LT(words->order, gotIt->order);
    // The hint is the last thing drawn.
    int last = 0;
    for (const auto& i : r.images)
        if (i.pass == 0) last = std::max(last, i.order);
    for (const auto& t : r.texts)
        if (t.pass == 0) last = std::max(last, t.order);
    EXPECT_EQ(last, gotIt->order);

    // With both hints marked as seen, the next frame must drop the cover's button and the prompt
    // alike.
    cup.g().haveshownzoomtut = 1;
    cup.g().playtutorial = 1;
    cup.frames(1);
    EXPECT_FALSE(r.image("spr_gotit"));
    EXPECT_FALSE(r.text("Tap to play"));
}

// Where the forfeit button goes: the quit button mirrored, 100 right and 70 up.
Vec2 forfeitCorner(const Game& game) {
    // Asked of the game rather than written as numbers, so the expected corner moves with the quit
    // button. A quit button at x 1800 would give 1920 - 1800 + 100 = 220.
    const Vec2 quit = quitButtonPosition(game);
    return {kW - quit.x + 100, quit.y - 70};
}

// Follows one cup through three states: no button in the group stage, a button while the bronze
// match waits, and none once its 0:3 is recorded.
TEST(ScreenHintsTest, ForfeitButtonOnlyForTheSinglePlayerInAPendingBronzeMatch) {
    ScreenCup cup({"Brazil"});
    Planner& p = cup.enter();
    cup.frames(1);
    EXPECT_FALSE(cup.recorder.image("spr_ff"));
    cup.atStage({"Brazil", "Spain", "Germany", "Chile"}, 5);
    cup.recordHead(1, 2);
    ASSERT_TRUE(p.cup.bronzePending());
    cup.frames(1);
    const auto ff = cup.recorder.image("spr_ff");
    ASSERT_TRUE(ff);
    const Vec2 corner = forfeitCorner(*cup.game);
    EXPECT_DOUBLE_EQ(ff->x, corner.x);
    EXPECT_DOUBLE_EQ(ff->y, corner.y);

    p.playerscore = 0;
    p.enemyscore = 3;
    p.wcaddmatchbronze(*cup.game);
    cup.frames(1);
    EXPECT_FALSE(cup.recorder.image("spr_ff"));
}

}  // namespace
}  // namespace aircup
