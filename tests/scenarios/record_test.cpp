#include <gtest/gtest.h>

#include <sstream>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

struct Recorded {
    nlohmann::json end;               // the dump the recorded run ended with
    std::string recording;            // the script it wrote
    std::vector<std::string> replay;  // the command line on its first line, program name dropped
};

// Runs `script` headless with --record, then the dump the script ends with.
Recorded record(const std::string& script, std::vector<std::string> extra) {
    Sandbox box;
    box.write("script.txt", script + "dump end.json\n");
    std::vector<std::string> args{"--headless", "--data-dir", "data",   "--script",
                                  "script.txt", "--record",   "rec.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = box.run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    Recorded out{box.json("end.json"), box.read("rec.txt"), {}};
    const std::string first = out.recording.substr(0, out.recording.find('\n'));
    std::vector<std::string> w = words(first);
    EXPECT_GE(w.size(), 2u) << first;
    if (w.size() >= 2 && w[0] == "#" && w[1] == "aircup") out.replay.assign(w.begin() + 2, w.end());
    return out;
}

// Replays a recording as its first line says, on a fresh data folder, and dumps at its end.
nlohmann::json replay(const Recorded& rec) {
    Sandbox box;
    box.write("rec.txt", rec.recording + "dump end.json\n");
    std::vector<std::string> args = rec.replay;
    args.insert(args.end(), {"--data-dir", "data"});
    const RunResult r = box.run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return box.json("end.json");
}

std::string option(const std::vector<std::string>& args, const std::string& name) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return {};
}

TEST(RecordScenario, AMatchDrivenByTouchesReplaysToTheSameState) {
    // The built-in player brings the game to the pitch; then a finger and keys play on, with
    // touches between whole pixels as a window reports them.
    const std::string script =
        "until wmplayground 20000\nautoplay off\nup 0\nframes 2\n"
        "down 0 560.25 90\nframes 10\nmove 0 540.5 120.75\nframes 7\nmove 0 500 300\n"
        "frames 30\nup 0\nframes 3\ndown 2 600 200\nframes 1\nup 2\n"
        "key space\nframes 120\nhold a\nframes 5\nrelease a\nframes 60\n";
    const Recorded rec = record(script, {"--autoplay", "--display", "640x360"});
    ASSERT_EQ(rec.end["screen"], "wmplayground");

    // No --seed was given, so one was picked and written down.
    EXPECT_NE(option(rec.replay, "--seed"), "");
    EXPECT_EQ(option(rec.replay, "--display"), "640x360");
    EXPECT_EQ(option(rec.replay, "--script"), "rec.txt");
    EXPECT_NE(rec.recording.find("\nmove 0 540.5 120.75\n"), std::string::npos);
    EXPECT_NE(rec.recording.find("\nhold space\nrelease space\n"), std::string::npos);
    // What the script ran besides input is not input: the replay needs none of it.
    EXPECT_EQ(rec.recording.find("until"), std::string::npos);
    EXPECT_EQ(rec.recording.find("autoplay"), std::string::npos);

    const nlohmann::json again = replay(rec);
    EXPECT_EQ(again["frame"], rec.end["frame"]);
    EXPECT_EQ(again, rec.end);
}

TEST(RecordScenario, KeysThroughTheMenusAndAStickInAMatchReplayToTheSameState) {
    // The focus's taps and the steering finger come from the keys: the recording holds the
    // keys and the stick only, and playing them back makes the rest again.
    const std::string script =
        "frames 2\nkey down\nframes 2\nkey enter\nframes 40\nkey right\nframes 60\n"
        "key enter\nframes 10\nkey enter\nframes 3\nkey enter\nframes 5\nhold up\n"
        "frames 10\nrelease up\nstick 0 -1 0.5\nframes 10\nstick 0 0 0\nframes 10\n";
    const Recorded rec = record(script, {"--display", "640x360"});
    ASSERT_EQ(rec.end["screen"], "wmplayground");
    EXPECT_EQ(entity(rec.end, "wmyou")["canfollow"], 5);
    EXPECT_NE(rec.recording.find("\nstick 0 -1 0.5\n"), std::string::npos);
    EXPECT_NE(rec.recording.find("\nhold enter\nrelease enter\n"), std::string::npos);
    EXPECT_EQ(rec.recording.find("\ndown "), std::string::npos) << rec.recording;
    EXPECT_EQ(replay(rec), rec.end);
}

TEST(RecordScenario, PromptAnswersAndCancelsReplayInTheirPlace) {
    Sandbox box;
    box.write("menu.txt", "frames 1\ndump menu.json\n");
    ASSERT_EQ(box.run({"--headless", "--data-dir", "data", "--script", "menu.txt"}).status, 0);
    const nlohmann::json menu = box.json("menu.json");
    const std::string toPicker = "tap " + entityPixel(menu, "playbutton") + "\nframes 1\n";
    box.write("pick.txt", toPicker + "dump picker.json\n");
    ASSERT_EQ(box.run({"--headless", "--data-dir", "data2", "--script", "pick.txt"}).status, 0);
    const nlohmann::json picker = box.json("picker.json");

    const std::string nextNation =
        "down 0 1200 700\nframes 1\nmove 0 1000 700\nframes 1\nmove 0 876 700\nframes 1\nup 0\n"
        "frames 120\n";
    const std::string script = toPicker + "tap " + entityPixel(picker, "toggle_multiplayer") +
                               "\ntap 1536 864\nanswer Alexandra\ntap 960 700\nframes 2\n" +
                               nextNation + "cancel\ntap 960 700\nframes 2\nanswer Bob\n" +
                               "tap 960 700\nframes 2\ntap " + entityPixel(picker, "pickbutton") +
                               "\nframes 30\n";
    const Recorded rec = record(script, {"--seed", "11"});
    ASSERT_EQ(rec.end["globals"]["playerlist"].size(), 2u) << rec.end["globals"];
    EXPECT_EQ(option(rec.replay, "--seed"), "11");
    EXPECT_EQ(option(rec.replay, "--display"), "1920x1080");
    // The prompt opens in the frame the tap's release reaches; its answer is queued before it.
    EXPECT_NE(rec.recording.find("\nup 0\nanswer Alexandra\nframes "), std::string::npos)
        << rec.recording;
    EXPECT_NE(rec.recording.find("\ncancel\n"), std::string::npos);
    EXPECT_NE(rec.recording.find("\nanswer Bob\n"), std::string::npos);

    const nlohmann::json again = replay(rec);
    EXPECT_EQ(again["messages"], rec.end["messages"]);
    EXPECT_EQ(again, rec.end);
}

TEST(RecordScenario, AnUnwritableRecordingIsOneClearError) {
    Sandbox box;
    box.write("s.txt", "frames 1\n");
    const RunResult r = box.run({"--headless", "--data-dir", "data", "--script", "s.txt",
                                 "--record", box.path("nowhere/rec.txt").string()});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("cannot write the recording"), std::string::npos) << r.err;
    EXPECT_EQ(lineCount(r.err), 1);
}

}  // namespace
}  // namespace aircup::scenario
