/*
 * Runs short scripts against a small real game and checks what reached it, in which frame, and
 * with what exit status the script ended. The fixture starts a game whose first screen holds a
 * Probe, which logs input and opens prompts, and a Door, which leaves for the second screen after
 * a set number of frames. Scripts are parsed and handed to a ScriptRunner, which drives the game
 * frame by frame. Tests then compare the log, the frame count and any files written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/game.hpp"
#include "platform/headless/exit_status.hpp"
#include "platform/headless/script_runner.hpp"
#include "support/null_renderer.hpp"
#include "support/test_game.hpp"

namespace aircup {
namespace {

// Draws nothing; a shot is a file holding the frame's number, so the test sees which frame.
class FakeRenderer final : public testing::NullRenderer {
  public:
    FakeRenderer() : NullRenderer({1000, 500}) {}
    void endFrame() override { ++drawn; }
    // The stream turns false if the file could not be opened or written, and that becomes the
    // result. The temporary stream closes at the end of the statement, so the file is complete on
    // return.
    bool savePng(const std::string& path, std::string*) override {
        return static_cast<bool>(std::ofstream(path) << drawn);
    }
    int drawn = 0;
};

// Writes down what the frame loop shows it, one line per event, tagged with the frame number.
class Probe : public Entity {
  public:
    // Keeps a reference, so the log has to outlive the entity.
    explicit Probe(std::vector<std::string>& log) : Entity("probe"), log_(log) {}
    void update(Game& g) override {
        const std::string f = "f" + std::to_string(g.frameCount()) + " ";
        for (int p = 0; p < kTouchPoints; ++p) {
            const TouchPoint& t = g.input().touch(p);
            const std::string at = std::to_string(p) + "@" + std::to_string(int(t.pos.x)) + "," +
                                   std::to_string(int(t.pos.y));
            if (t.pressed) log_.push_back(f + "pressed " + at);
            if (t.released) log_.push_back(f + "released " + at);
        }
        // Presses are looked at before releases for each key. The release entry does not name its
        // key, so a test has to tell them apart by frame.
        for (Key k : {Key::Space, letterKey('p'), letterKey('m'), letterKey('e')}) {
            if (g.input().keyPressed(k)) onKey(g, k, f);
            if (g.input().keyReleased(k)) log_.push_back(f + "up");
        }
    }

  private:
    // Lets a script open a prompt with p, a message box with m, and end the game with e. The
    // callbacks log without a frame tag, and a missing answer is told apart from an empty one.
    void onKey(Game& g, Key k, const std::string& f) {
        if (k == Key::Space) log_.push_back(f + "space");
        if (k == letterKey('p'))
            g.prompt("Name", "", [this](Game&, std::optional<std::string> a) {
                log_.push_back(a ? "answer " + *a : "cancelled");
            });
        if (k == letterKey('m'))
            g.messageBox({"one", "two"}, [this](Game&) { log_.push_back("ok"); });
        if (k == letterKey('e')) g.end();
    }
    std::vector<std::string>& log_;
};

// Switches to the second screen after a number of frames.
class Door : public Entity {
  public:
    explicit Door(int after) : Entity("door") { timers[0] = after; }
    void timer(Game& g, int) override { g.gotoScreen("second"); }
};

// Members are destroyed in reverse order, so the game goes before the log and the renderer that it
// refers to.
struct RunnerTest : ::testing::Test {
    FakeRenderer renderer;
    std::vector<std::string> log;
    std::unique_ptr<testing::TestGame> t;
    Game* game = nullptr;
    int doorAfter = 30;

    void SetUp() override {
        t = std::make_unique<testing::TestGame>(testing::TestGameOptions{.renderer = &renderer});
        game = t->game.get();
        // A 500 x 500 screen letterboxed on the 1000 x 500 display: offset 250, scale 1.
        game->addScreen({"first", {500, 500}, [this](Game& g) {
                             g.spawn<Probe>(0, 0, log);
                             g.spawn<Door>(0, 0, doorAfter);
                         }});
        game->addScreen({"second", {500, 500}, {}});
        game->setFirstScreen("first");
        game->start();
    }

    // Each call makes a new runner on the same game: frames count on from one call to the next,
    // while line numbers start again with each script.
    ScriptOutcome run(std::string_view script) {
        const ScriptParse p = parseScript(script);
        EXPECT_TRUE(p.ok()) << p.error;
        return ScriptRunner(*game).run(p.commands);
    }
};

// Input given between frames shows up in the next one, at the script's own coordinates in spite of
// the letterbox. The tap uses two frames of its own, 4 for the press and 5 for the release. The
// key adds none: its press and release fall into the first two of the last three frames. That
// makes 1 + 2 + 2 + 3 = 8.
TEST_F(RunnerTest, InputTakesEffectInTheNextFrame) {
    EXPECT_EQ(run("down 2 300 40\nframes 1\nmove 2 310 50\nup 2\nframes 2\n"
                  "tap 5 6\nkey space\nframes 3")
                  .status,
              kExitOk);
    const std::vector<std::string> want{
        "f1 pressed 2@300,40",
        "f2 released 2@310,50",
        "f4 pressed 0@5,6",
        "f5 released 0@5,6",
        "f6 space",
        "f7 up",
    };
    EXPECT_EQ(log, want);
    EXPECT_EQ(game->frameCount(), 8u);
}

// The press is logged once, though the key stays down for five frames.
TEST_F(RunnerTest, HoldKeepsAKeyDownUntilReleased) {
    run("hold space\nframes 5\nrelease space\nframes 2");
    const std::vector<std::string> want{"f1 space", "f6 up"};
    EXPECT_EQ(log, want);
}

// The first prompt gets " Bob " with its blanks, the second the cancel, and the third the empty
// answer, logged as "answer " with nothing after it. The message box in between takes nothing from
// the queue. By the last prompt the queue is empty, which counts as cancelled.
TEST_F(RunnerTest, PromptsTakeQueuedAnswersInOrderThenCountAsCancelled) {
    run("answer  Bob \ncancel\nanswer\n"
        "key p\nframes 2\nkey p\nframes 2\nkey m\nframes 2\nkey p\nframes 2\nkey p\nframes 2");
    const std::vector<std::string> want{"answer  Bob ", "f2 up", "cancelled", "f4 up",
                                        "ok",           "f6 up", "answer ",   "f8 up",
                                        "cancelled",    "f10 up"};
    EXPECT_EQ(log, want);
    ASSERT_EQ(game->messages().size(), 1u);
    EXPECT_EQ(game->messages()[0], "one\ntwo");
    EXPECT_FALSE(game->modal());
}

TEST_F(RunnerTest, UntilRunsToTheScreenOrFailsWithStatus3) {
    // The door opens in frame 30, so 29 frames just miss it and one more reaches it. A limit of 0
    // succeeds when the screen is already the right one.
    EXPECT_EQ(run("until second 29").status, kExitUntilMissed);
    EXPECT_EQ(game->screen(), "first");
    EXPECT_EQ(run("until second 1").status, kExitOk);
    EXPECT_EQ(game->frameCount(), 30u);
    const ScriptOutcome already = run("until second 0");
    EXPECT_EQ(already.status, kExitOk);
    const ScriptOutcome missed = run("\n\nuntil first 5");
    EXPECT_EQ(missed.status, kExitUntilMissed);
    EXPECT_NE(missed.error.find("line 3"), std::string::npos) << missed.error;
}

TEST_F(RunnerTest, TheGameEndingStopsTheScriptAsASuccess) {
    const auto dir = std::filesystem::temp_directory_path() / "aircup_runner_end";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string dump = (dir / "after.json").string();
    // The key ends the game in the first frame of the wait. The wait then counts as a success
    // though its screen never came, and the dump after it is not run.
    EXPECT_EQ(run("key e\nuntil nowhere 50\ndump " + dump).status, kExitOk);
    EXPECT_TRUE(game->ended());
    EXPECT_EQ(game->frameCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dump));
    std::filesystem::remove_all(dir);
}

TEST_F(RunnerTest, AFrameHookThatSaysStopEndsTheScriptAsASuccess) {
    int shown = 0;
    const ScriptParse p = parseScript("frames 10\ntap 1 1\nuntil nowhere 50");
    // The hook is asked after each frame and returns false at the third, so only 3 of the 10
    // frames run. Had the script gone on, the tap would have raised the count and the wait would
    // have missed its screen.
    const ScriptOutcome r = ScriptRunner(*game, [&](Game&) { return ++shown < 3; }).run(p.commands);
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(game->frameCount(), 3u);
}

TEST_F(RunnerTest, DumpAndShotWriteFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "aircup_runner_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The blank in the name checks that the path is taken whole, without quotes.
    const std::string dump = (dir / "state one.json").string();
    const std::string shot = (dir / "shot.png").string();
    ASSERT_EQ(run("frames 4\ndump " + dump + "\nshot " + shot).status, kExitOk);
    std::ifstream in(dump);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 4);
    EXPECT_EQ(j["screen"], "first");
    std::ifstream picture(shot);
    int frame = 0;
    picture >> frame;
    // Four endFrame calls by then, so neither the dump nor the shot drew a frame of its own.
    EXPECT_EQ(frame, 4);

    // The folder does not exist, so the file cannot be opened; the script must fail and name its
    // line.
    const ScriptOutcome bad = run("dump " + (dir / "missing" / "x.json").string());
    EXPECT_EQ(bad.status, kExitFailure);
    EXPECT_NE(bad.error.find("line 1"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace aircup
