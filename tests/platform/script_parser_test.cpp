/*
 * Pins down the script language by parsing literal text and checking the commands that come out.
 * Single lines go through parseScriptLine, which gives a command or fills in an error, and whole
 * scripts through parseScript, which also keeps line numbers. Accepted and refused lines together
 * mark the limits of each argument.
 */
#include <gtest/gtest.h>

#include "platform/headless/script.hpp"

namespace aircup {
namespace {

using K = ScriptCommand::Kind;

// A refused line is recorded as a failure with its reason, and a default command is returned so
// that the calling test can go on without reading an empty result.
ScriptCommand parsed(std::string_view line) {
    std::string error;
    auto c = parseScriptLine(line, &error);
    EXPECT_TRUE(c) << line << ": " << error;
    return c.value_or(ScriptCommand{});
}

TEST(ScriptParser, ReadsEveryCommand) {
    auto c = parsed("frames 120");
    EXPECT_EQ(c.kind, K::Frames);
    EXPECT_EQ(c.count, 120u);

    // Positions may be fractional or negative, unlike frame counts. Touch point 4 is the highest
    // accepted: the same command with 5 is among the bad lines.
    c = parsed("down 4 10.5 -3");
    EXPECT_EQ(c.kind, K::Down);
    EXPECT_EQ(c.point, 4);
    EXPECT_DOUBLE_EQ(c.pos.x, 10.5);
    EXPECT_DOUBLE_EQ(c.pos.y, -3);

    c = parsed("move 1 7 8");
    EXPECT_EQ(c.kind, K::Move);
    EXPECT_EQ(c.point, 1);

    c = parsed("up 0");
    EXPECT_EQ(c.kind, K::Up);

    c = parsed("tap 960 540");
    EXPECT_EQ(c.kind, K::Tap);
    EXPECT_DOUBLE_EQ(c.pos.x, 960);

    c = parsed("key back");
    EXPECT_EQ(c.kind, K::Press);
    EXPECT_EQ(c.key, Key::Back);
    EXPECT_EQ(parsed("hold space").key, Key::Space);
    EXPECT_EQ(parsed("release z").key, letterKey('z'));
    EXPECT_EQ(parsed("hold left").key, Key::Left);
    EXPECT_EQ(parsed("key enter").key, Key::Enter);

    // The first number picks the stick, and the two axes end up in pos. An axis of 1 is still
    // accepted, while 1.5 is refused.
    c = parsed("stick 1 -0.5 1");
    EXPECT_EQ(c.kind, K::Stick);
    EXPECT_EQ(c.point, 1);
    EXPECT_DOUBLE_EQ(c.pos.x, -0.5);
    EXPECT_DOUBLE_EQ(c.pos.y, 1);

    // Without a number the default limit applies; an explicit 0 is kept as 0 and not taken for a
    // missing one.
    c = parsed("until wcmain");
    EXPECT_EQ(c.kind, K::Until);
    EXPECT_EQ(c.text, "wcmain");
    EXPECT_EQ(c.count, kDefaultUntilFrames);
    EXPECT_EQ(parsed("until wcpick 0").count, 0u);

    EXPECT_TRUE(parsed("autoplay on").on);
    EXPECT_FALSE(parsed("autoplay off").on);
    EXPECT_EQ(parsed("cancel").kind, K::Cancel);

    // The path runs to the end of the line, blanks included, but the carriage return of a Windows
    // line ending is dropped.
    c = parsed("shot out/my shot.png");
    EXPECT_EQ(c.kind, K::Shot);
    EXPECT_EQ(c.text, "out/my shot.png");
    EXPECT_EQ(parsed("dump state.json\r").text, "state.json");
}

// Just one blank separates the word from its text, so of two blanks the second belongs to the
// answer, as do trailing ones. A bare command gives an empty answer and not an error.
TEST(ScriptParser, AnswerKeepsTheRestOfTheLineAfterOneBlank) {
    struct Case {
        std::string_view line, text;
    } cases[] = {
        {"answer Bob", "Bob"},   {"answer  two blanks ", " two blanks "},
        {"answer", ""},          {"answer ", ""},
        {"answer Zoë\r", "Zoë"}, {"answer # not a comment", "# not a comment"},
    };
    for (const Case& c : cases) {
        const ScriptCommand cmd = parsed(c.line);
        EXPECT_EQ(cmd.kind, K::Answer) << c.line;
        EXPECT_EQ(cmd.text, c.text) << c.line;
    }
}

TEST(ScriptParser, RejectsBadLinesWithAReason) {
    constexpr std::string_view bad[] = {
        "frame 1",    "frames",      "frames -1",  "frames 1.5", "frames 1 2",   "frames x",
        "down 5 1 1", "down -1 1 1", "down 0 1",   "down 0 a 1", "down 0 1 nan", "move 0 1 inf",
        "up",         "up 7",        "tap 1",      "tap 1 2 3",  "key",          "key escape",
        "key A",      "key ab",      "hold",       "release 1",  "cancel now",   "until",
        "until a b",  "until a 1 2", "until a -5", "autoplay",   "autoplay yes", "autoplay on off",
        "shot",       "dump   ",     "Frames 1",   "tapp 1 2",   "stick 2 0 0",  "stick 0 1.5 0",
        "stick 0 0",
    };
    for (std::string_view line : bad) {
        // New for each line, so a message left by the line before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(parseScriptLine(line, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(ScriptParser, SkipsBlankAndCommentLinesAndNumbersTheRest) {
    // Skipped lines still count: the comment, the empty line and the blanks are 1 to 3, which puts
    // frames on 4 and, after the indented comment, tap on 6.
    const ScriptParse p =
        parseScript("# warm up\n\n   \n\tframes 2\r\n  # indented comment\ntap 1 2");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 2u);
    EXPECT_EQ(p.commands[0].line, 4);
    EXPECT_EQ(p.commands[1].line, 6);
}

TEST(ScriptParser, StopsAtTheFirstBadLine) {
    const ScriptParse p = parseScript("frames 1\n# fine\nwobble 3\nalso bad\n");
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.errorLine, 3);
    EXPECT_NE(p.error.find("wobble"), std::string::npos);
    EXPECT_TRUE(p.commands.empty());
}

}  // namespace
}  // namespace aircup
