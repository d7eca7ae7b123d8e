/*
 * Runs the command line parser over a table of argument lists and compares everything it hands
 * back. Each row goes through parse, which builds an argv, calls the parser and flattens the
 * result into an Outcome of plain text. The row's expected string picks one of three checks: help
 * or version text with status 0, a one-line error with status 2, or options read with no exit
 * status at all. The options are compared as the short text that describe makes of them, so a new
 * case is usually just one more row.
 */
#include <gtest/gtest.h>

#include "platform/app/command_line.hpp"

namespace aircup {
namespace {

// Goes through a whole number because std::to_string on a double writes six decimals: 1280 would
// come out as 1280.000000. A fraction is cut off, so it would not show up in a comparison.
std::string side(double v) {
    return std::to_string(static_cast<long long>(v));
}

// What was read, in the order of the options' list; "defaults" when nothing was.
std::string describe(const CommandLine& o) {
    // The order of these lines is the order the expected texts must use, whatever order the words
    // were typed in: "--record out.txt --seed 3" is described as "seed=3 record=[out.txt]". An
    // option without a line here cannot be told from one that was not given.
    std::string s;
    // The window is optional and has no default size to compare with, so it is written whenever
    // one was read.
    if (o.window) s += " window=" + side(o.window->x) + "x" + side(o.window->y);
    // The brackets keep an empty value visible: an empty folder name gives "data-dir=[]", while no
    // option at all gives nothing. They also show where a value with blanks in it begins and ends.
    if (o.dataDir) s += " data-dir=[" + o.dataDir->string() + "]";
    // A flag that is off leaves no trace, so "--headless=false" is described as "defaults", just
    // like an empty command line.
    if (o.headless) s += " headless";
    // The display holds a size even when none was given, so it is written when either side differs
    // from the default. Typing the default size out in full therefore reads the same as leaving
    // the option away.
    if (o.display.x != kDefaultHeadlessDisplay.x || o.display.y != kDefaultHeadlessDisplay.y)
        s += " display=" + side(o.display.x) + "x" + side(o.display.y);
    // The seed is printed as the unsigned 64-bit number it was stored as. That is how the wrapping
    // of negative seeds shows: -1 becomes 18446744073709551615 and -5 becomes
    // 18446744073709551611.
    if (o.seed) s += " seed=" + std::to_string(*o.seed);
    if (o.script) s += " script=[" + *o.script + "]";
    if (o.autoplay) s += " autoplay";
    if (o.developer) s += " developer";
    // This value needs no brackets, because an empty renderer name is refused and never gets this
    // far.
    if (o.renderer) s += " renderer=" + *o.renderer;
    if (o.verbose) s += " verbose";
    if (o.record) s += " record=[" + o.record->string() + "]";
    // Every part above begins with a blank, so the first character is dropped: " headless seed=9"
    // becomes "headless seed=9". The test for empty has to come first, since substr(1) on an empty
    // string throws.
    return s.empty() ? "defaults" : s.substr(1);
}

// What one run of the parser gave, with the options already turned into text. The parse function
// fills it by position, so the order of the members matters: swapping two of the strings would
// still compile and would compare the wrong texts.
struct Outcome {
    // Empty when the parser did not ask the program to stop; 0 after help or version, 2 after a
    // fault.
    std::optional<int> status;
    std::string options, out, err;
    std::string what;  // which text is on standard output
};

// Calls the parser as main would, with the given words after a program name. The results are
// copied into strings, so nothing in the Outcome points back into the argument list.
Outcome parse(const std::vector<std::string>& args) {
    // The first entry is the program's name, which the parser does not count as an argument. The
    // pointers added below belong to the strings in args, which outlive the call.
    std::vector<const char*> argv{"aircup"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    // The count includes the program's name, so an empty list of words is passed as 1. No null
    // pointer follows the last word, so the count alone marks the end.
    const ParsedCommandLine p = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    // The kind of text may be a null pointer, and a std::string must not be built from one, so
    // null becomes an empty string.
    return {p.exitStatus, describe(p.options), p.output, p.error, p.what ? p.what : ""};
}

// Writes the command line for a failure message with each word in brackets, which shows where
// words end: "--window 80x" as one word and as two would otherwise look alike, and an empty word
// appears as [].
std::string shown(const std::vector<std::string>& args) {
    std::string s = "aircup";
    for (const std::string& a : args)
        s += " [" + a + "]";
    return s;
}

// The help text is compared character by character, so any change to the program's usage, down to
// a blank or a line break, has to be made here as well. As a raw string it holds quotes and line
// breaks as they are; it starts right after the opening parenthesis and ends with a line break.
const char* const kHelp = R"(Usage: aircup [OPTIONS]

Football played as air hockey on a touch screen, around a 32-nation cup.

Options:
  -h, --help          usage on standard output, exit 0
  -V, --version       version on standard output, exit 0
  --window WxH        play in a window of W x H pixels, which stands for a
                      display of that size (default: full screen at the
                      desktop's size)
  --data-dir DIR      folder of "gameinfo.ini", the snapshot "savegame" and
                      screenshots (default: the platform's per-user data
                      folder); created if missing
  --headless          no window and no sound; frames are drawn in memory
  --display WxH       display size in pixels with --headless (default 1920x1080)
  --seed N            fixed random seed (a whole number); every reseed from the
                      clock then continues one repeatable sequence
  --script FILE       run the script FILE, then exit; "-" reads standard input
  --record FILE       write every touch, key and prompt answer of the session,
                      with the seed, to FILE as a script; its first line is the
                      command that replays it headless (a seed is chosen when
                      --seed is not given)
  --autoplay          a built-in player plays: it presses Play, picks the
                      centred nation, taps through the tournament screen, drives
                      the right paddle in matches and taps on at the end
  --developer         the developer keys work in a window too (below; scripts
                      always have them)
  --renderer NAME     what draws: auto, opengl or software (default: software
                      with --headless, so pictures are the same on every
                      machine; auto in a window)
  --verbose           say on standard error which renderer draws, and why

Controls:
  mouse, touch        drag your paddle on the right half of the pitch; press the
                      buttons
  arrow keys          steer the right paddle; on the other screens, move the
                      focus between the buttons
  W A S D             steer the left paddle when two people play each other
  Enter               press the button in focus
  Escape              the Back key; on the main menu it ends the game
  P                   pause and play on; the game also pauses when its window
                      loses the focus
  F11                 switch between full screen and a window
  gamepads            the first steers the right paddle, the second the left one
                      (left stick or d-pad); A presses, B is Back, Start pauses

Developer keys (in a window only with --developer; always in scripts):
  B, space            the left paddle's fall-back (held) and attack
  R                   restart the game, on the tournament screen and the pitch
  S, L                save and load the snapshot "savegame" there
  T                   save a screenshot in the data folder

Exit status: 0 success (also when the game ends by itself); 2 a bad command
line, an unreadable script, a script line that does not parse or a data folder
that cannot be used; 3 an "until" in the script that was not reached; 1 any
other failure.
)";

// One wording covers each way a size can be wrong: a missing side as in 80x, a zero, 16385 as one
// too many, a sign or a blank. The value is quoted as typed, so an empty one appears as a pair of
// quotes.
std::string notWxH(const std::string& option, const std::string& value) {
    return "error: " + option + ": \"" + value +
           "\" is not WxH with positive whole numbers up to 16384 (e.g. 1280x720)";
}

// One row of the table: the words typed after the program's name and what should come of them. The
// kind of outcome is told by the text itself, so "help", "version" and the "error: " beginning are
// reserved and must be spelled exactly like that.
struct Case {
    std::vector<std::string> args;
    // The options read; "help" or "version" for those texts on standard output and status 0;
    // or "error: " and the line on standard error of a run that stops with status 2.
    std::string expected;
};

// Every form a player, a wrapper script or a tool may type, with what the game makes of it.
const std::vector<Case>& cases() {
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid. Rows do not depend on each other, as each is parsed by a call of its own; their order
    // serves the reader.
    static const std::vector<Case> table{
        {{}, "defaults"},
        // A value after a blank or after "=" (which may be empty and then takes the next
        // word); an upper-case X, leading zeros, the largest side; a negative seed wraps.
        {{"--window", "1280x720"}, "window=1280x720"},
        {{"--window=1280x720"}, "window=1280x720"},
        {{"--window=", "1280x720"}, "window=1280x720"},
        {{"--window", "1280X720"}, "window=1280x720"},
        {{"--window", "01280x0720"}, "window=1280x720"},
        {{"--window", "16384x16384"}, "window=16384x16384"},
        {{"--headless", "--display", "640x480"}, "headless display=640x480"},
        {{"--display=3840x2160"}, "display=3840x2160"},
        {{"--data-dir", "/tmp/a b"}, "data-dir=[/tmp/a b]"},
        {{"--data-dir=rel/dir"}, "data-dir=[rel/dir]"},
        {{"--data-dir=a=b"}, "data-dir=[a=b]"},
        {{"--data-dir", ""}, "data-dir=[]"},
        {{"--seed", "0"}, "seed=0"},
        {{"--seed", "007"}, "seed=7"},
        {{"--seed", "18446744073709551615"}, "seed=18446744073709551615"},
        {{"--seed", "-1"}, "seed=18446744073709551615"},
        {{"--seed=-5"}, "seed=18446744073709551611"},
        {{"--script", "-"}, "script=[-]"},
        {{"--script=play.txt"}, "script=[play.txt]"},
        {{"--script", ""}, "script=[]"},
        {{"--record", "out.txt", "--seed", "3"}, "seed=3 record=[out.txt]"},
        {{"--autoplay", "--developer", "--verbose"}, "autoplay developer verbose"},
        {{"--renderer", "auto"}, "renderer=auto"},
        {{"--renderer", "opengl"}, "renderer=opengl"},
        {{"--renderer=software"}, "renderer=software"},
        {{"--headless", "--script", "-", "--seed", "9", "--display", "800x600", "--data-dir", "d"},
         "data-dir=[d] headless display=800x600 seed=9 script=[-]"},
        // An option's value is the next word, whatever it looks like.
        {{"--data-dir", "-"}, "data-dir=[-]"},
        {{"--data-dir", "--headless"}, "data-dir=[--headless]"},
        {{"--data-dir=--headless"}, "data-dir=[--headless]"},
        {{"--data-dir", "--help"}, "data-dir=[--help]"},
        {{"--script", "-5"}, "script=[-5]"},
        {{"--script", "-x"}, "script=[-x]"},
        {{"--script", "--"}, "script=[--]"},
        {{"--seed", "--headless"}, "error: --seed: \"--headless\" is not a whole number"},
        {{"--window", "--help"}, notWxH("--window", "--help")},
        {{"--record", "--seed", "5"}, "error: The following argument was not expected: 5"},
        // A repeated option keeps its last value, though every value must be good.
        {{"--window", "800x600", "--window", "1024x768"}, "window=1024x768"},
        {{"--seed", "1", "--seed=2"}, "seed=2"},
        {{"--script", "a", "--script", "b"}, "script=[b]"},
        {{"--renderer", "auto", "--renderer", "software"}, "renderer=software"},
        {{"--window", "1280x720", "--window", "80x"}, notWxH("--window", "80x")},
        {{"--window", "80x", "--window", "1280x720"}, notWxH("--window", "80x")},
        {{"--renderer", "vulkan", "--renderer", "auto"},
         "error: --renderer: vulkan not in {auto,opengl,software}"},
        // A flag may be given a value: words and numbers for yes and no, the last one counts.
        {{"--headless", "--headless"}, "headless"},
        {{"--headless="}, "headless"},
        {{"--headless={}"}, "headless"},
        {{"--headless=true"}, "headless"},
        {{"--headless=TRUE"}, "headless"},
        {{"--headless=false"}, "defaults"},
        {{"--headless=1"}, "headless"},
        {{"--headless=2"}, "headless"},
        {{"--headless=0"}, "defaults"},
        {{"--headless=-1"}, "defaults"},
        {{"--headless=yes"}, "headless"},
        {{"--headless=off"}, "defaults"},
        {{"--headless=Off"}, "defaults"},
        {{"--headless=+"}, "headless"},
        {{"--headless=-"}, "defaults"},
        {{"--headless=t"}, "headless"},
        {{"--headless=N"}, "defaults"},
        {{"--headless=12abc"}, "headless"},
        {{"--headless= 0"}, "defaults"},
        {{"--headless=99999999999999999999"}, "headless"},
        {{"--headless=-99999999999999999999"}, "defaults"},
        {{"--headless=false", "--headless"}, "headless"},
        {{"--headless", "--headless=false"}, "defaults"},
        {{"--verbose=on", "--autoplay=no"}, "verbose"},
        {{"--headless=junk", "--headless=no"}, "defaults"},
        {{"--headless=x"}, "error: Could not convert: --headless = x"},
        {{"--headless=junk"}, "error: Could not convert: --headless = junk"},
        {{"--headless", "--headless=junk"}, "error: Could not convert: --headless = true,junk"},
        // Words that are no option, listed last first; "--" makes every later word one.
        {{"--headless", "--"}, "headless"},
        {{"--frobnicate"}, "error: The following argument was not expected: --frobnicate"},
        {{"stray"}, "error: The following argument was not expected: stray"},
        {{""}, "error: The following argument was not expected:"},
        {{"-"}, "error: The following argument was not expected: -"},
        {{"-x"}, "error: The following argument was not expected: -x"},
        {{"-5"}, "error: The following argument was not expected: -5"},
        {{"---"}, "error: The following argument was not expected: ---"},
        {{"--=x"}, "error: The following argument was not expected: --=x"},
        {{"--window x"}, "error: The following argument was not expected: --window x"},
        {{"--frobnicate=3"}, "error: The following argument was not expected: --frobnicate=3"},
        {{"--a", "--b"}, "error: The following arguments were not expected: --b --a"},
        {{"--Window", "1x1"}, "error: The following arguments were not expected: 1x1 --Window"},
        {{"---window", "1x1"}, "error: The following arguments were not expected: 1x1 ---window"},
        {{"-window", "1x1"}, "error: The following arguments were not expected: 1x1 -window"},
        {{"--win", "1x1"}, "error: The following arguments were not expected: 1x1 --win"},
        {{"--window", "1280x720", "extra"},
         "error: The following argument was not expected: extra"},
        {{"--", "stray"}, "error: The following arguments were not expected: stray --"},
        {{"--", "--"}, "error: The following arguments were not expected: -- --"},
        {{"--", "--help"}, "error: The following arguments were not expected: --help --"},
        {{"--seed", "1", "--", "--seed", "2"},
         "error: The following arguments were not expected: 2 --seed --"},
        // Values missing or not of their kind.
        {{"--window"}, "error: --window: 1 required WxH missing"},
        {{"--window="}, "error: --window: 1 required WxH missing"},
        {{"--seed"}, "error: --seed: 1 required N missing"},
        {{"--data-dir"}, "error: --data-dir: 1 required DIR missing"},
        {{"--renderer"}, "error: --renderer: 1 required NAME:{auto,opengl,software} missing"},
        {{"--window", "80x"}, notWxH("--window", "80x")},
        {{"--window", "0x600"}, notWxH("--window", "0x600")},
        {{"--window", "16385x100"}, notWxH("--window", "16385x100")},
        {{"--window", "+5x5"}, notWxH("--window", "+5x5")},
        {{"--window", "800 x 600"}, notWxH("--window", "800 x 600")},
        {{"--window", ""}, notWxH("--window", "")},
        {{"--display", "-640x360"}, notWxH("--display", "-640x360")},
        {{"--seed", "abc"}, "error: --seed: \"abc\" is not a whole number"},
        {{"--seed", "1.5"}, "error: --seed: \"1.5\" is not a whole number"},
        {{"--seed", ""}, "error: --seed: \"\" is not a whole number"},
        {{"--seed", "18446744073709551616"},
         "error: --seed: \"18446744073709551616\" is not a whole number"},
        {{"--renderer", "vulkan"}, "error: --renderer: vulkan not in {auto,opengl,software}"},
        {{"--renderer", "Software"}, "error: --renderer: Software not in {auto,opengl,software}"},
        {{"--renderer", ""}, "error: --renderer:  not in {auto,opengl,software}"},
        // Which of several faults is told: a missing value at once, then the bad values in
        // the options' order, then help, then words that are no option.
        {{"--window", "80x", "--seed"}, "error: --seed: 1 required N missing"},
        {{"--seed", "x", "--window", "80x"}, notWxH("--window", "80x")},
        {{"--renderer", "x", "--headless=junk"}, "error: Could not convert: --headless = junk"},
        {{"--help", "--window", "80x"}, notWxH("--window", "80x")},
        {{"--help", "--seed"}, "error: --seed: 1 required N missing"},
        {{"--version", "--seed"}, "error: --seed: 1 required N missing"},
        // Help and version, with or without other words; the version comes first.
        {{"-h"}, "help"},
        {{"--help"}, "help"},
        {{"--help=no"}, "help"},
        {{"-h=1"}, "help"},
        {{"-hx"}, "help"},
        {{"-h", "--", "x"}, "help"},
        {{"--help", "--frobnicate"}, "help"},
        {{"--frobnicate", "--help"}, "help"},
        {{"-V"}, "version"},
        {{"--version"}, "version"},
        {{"-hV"}, "version"},
        {{"-Vh"}, "version"},
        {{"--help", "--version"}, "version"},
        {{"--version", "--frobnicate"}, "version"},
        {{"--version", "--window", "80x"}, "version"},
        {{"--version", "--headless=junk"}, "version"},
        {{"--version=0", "--version"}, "version"},
        {{"--version=no"}, "defaults"},
        {{"--version=junk"}, "error: Could not convert: --version = junk"},
    };
    return table;
}

// The checks are of the kind that carries on after a failure, so one run reports every row that
// went wrong. Each check adds the row's words to its message, since the line in the test is the
// same for all rows.
TEST(CommandLineParse, ReadsEveryFormAndTellsEachFaultInOneLine) {
    for (const Case& c : cases()) {
        const Outcome r = parse(c.args);
        const std::string& want = c.expected;
        // Compares the whole text, so "--version=no", which switches the flag off and expects
        // "defaults", falls through to the last branch.
        if (want == "help" || want == "version") {
            EXPECT_EQ(r.status, 0) << shown(c.args);
            // The version is joined to its neighbours as adjacent string literals, so
            // AIRCUP_VERSION has to be defined as a quoted string. The comparison is by content,
            // as the left side is a std::string.
            EXPECT_EQ(r.out, want == "help" ? kHelp : "aircup " AIRCUP_VERSION "\n")
                << shown(c.args);
            EXPECT_EQ(r.err, "") << shown(c.args);
            // The caller is also told which text it got, by the same word the table uses.
            EXPECT_EQ(r.what, want) << shown(c.args);
        } else if (want.rfind("error: ", 0) == 0) {
            EXPECT_EQ(r.status, 2) << shown(c.args);
            // A fault must leave standard output empty, so that a script reading it does not take
            // an error for a result.
            EXPECT_EQ(r.out, "") << shown(c.args);
            // The seven characters of "error: " are the table's own marker and are cut off.
            // "error: --seed: 1 required N missing" is thus expected as "aircup: --seed: 1
            // required N missing (see aircup --help)" and a line break. The row for an empty word
            // ends at its colon, which leaves a single blank before the parenthesis.
            EXPECT_EQ(r.err, "aircup: " + want.substr(7) + " (see aircup --help)\n")
                << shown(c.args);
        } else {
            // No status means the game goes on to start. The error text is added to the message
            // here, because a row refused by mistake is best explained by what the parser said
            // about it.
            EXPECT_EQ(r.status, std::nullopt) << shown(c.args) << ": " << r.err;
            EXPECT_EQ(r.options, want) << shown(c.args);
            // Joined, the two texts are empty only if both are, so one check shows that a good
            // command line prints nothing.
            EXPECT_EQ(r.out + r.err, "") << shown(c.args);
        }
    }
}

}  // namespace
}  // namespace aircup
