#include "platform/app/command_line.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/app/help_text.hpp"
#include "platform/headless/exit_status.hpp"

namespace aircup {

namespace {

bool parseWhole(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Each check says why a value is not of its option's kind, or nothing when it is.
std::string sizeCheck(const std::string& text) {
    if (parseDisplaySize(text)) return {};
    return "\"" + text + "\" is not WxH with positive whole numbers up to " +
           std::to_string(kMaxDisplaySide) + " (e.g. 1280x720)";
}

std::string seedCheck(const std::string& text) {
    return parseSeed(text) ? std::string() : "\"" + text + "\" is not a whole number";
}

constexpr const char* kRenderers = "{auto,opengl,software}";

std::string rendererCheck(const std::string& text) {
    if (text == "auto" || text == "opengl" || text == "software") return {};
    return text + " not in " + kRenderers;
}

enum OptionId {
    kHelp,
    kVersion,
    kWindow,
    kDataDir,
    kHeadless,
    kDisplay,
    kSeed,
    kScript,
    kRecord,
    kAutoplay,
    kDeveloper,
    kRenderer,
    kVerbose,
    kOptionCount
};

struct OptionSpec {
    char letter;        // the short name, or 0; only flags have one
    const char* name;   // the long name
    const char* value;  // what the value is called in the help; null for a flag
    const char* description;
    std::string (*check)(const std::string&);  // every value given is checked, not just the last
    bool CommandLine::*flag;                   // where a flag's yes or no goes
    const char* choices = nullptr;             // the values there are, when they are few
};

// In the order of the help, which is also the order their values are checked in.
constexpr std::array<OptionSpec, kOptionCount> kOptions{{
    {'h', "help", nullptr, "usage on standard output, exit 0", nullptr, nullptr},
    {'V', "version", nullptr, "version on standard output, exit 0", nullptr, nullptr},
    {0, "window", "WxH",
     "play in a window of W x H pixels, which stands for a display of that size (default: full "
     "screen at the desktop's size)",
     sizeCheck, nullptr},
    {0, "data-dir", "DIR",
     "folder of \"gameinfo.ini\", the snapshot \"savegame\" and screenshots (default: the "
     "platform's per-user data folder); created if missing",
     nullptr, nullptr},
    {0, "headless", nullptr, "no window and no sound; frames are drawn in memory", nullptr,
     &CommandLine::headless},
    {0, "display", "WxH", "display size in pixels with --headless (default 1920x1080)", sizeCheck,
     nullptr},
    {0, "seed", "N",
     "fixed random seed (a whole number); every reseed from the clock then continues one "
     "repeatable sequence",
     seedCheck, nullptr},
    {0, "script", "FILE", "run the script FILE, then exit; \"-\" reads standard input", nullptr,
     nullptr},
    {0, "record", "FILE",
     "write every touch, key and prompt answer of the session, with the seed, to FILE as a "
     "script; its first line is the command that replays it headless (a seed is chosen when "
     "--seed is not given)",
     nullptr, nullptr},
    {0, "autoplay", nullptr,
     "a built-in player plays: it presses Play, picks the centred nation, taps through the "
     "tournament screen, drives the right paddle in matches and taps on at the end",
     nullptr, &CommandLine::autoplay},
    {0, "developer", nullptr,
     "the developer keys work in a window too (below; scripts always have them)", nullptr,
     &CommandLine::developer},
    {0, "renderer", "NAME",
     "what draws: auto, opengl or software (default: software with --headless, so pictures are "
     "the same on every machine; auto in a window)",
     rendererCheck, nullptr, kRenderers},
    {0, "verbose", nullptr, "say on standard error which renderer draws, and why", nullptr,
     &CommandLine::verbose},
}};

constexpr const char* kAbout =
    "Football played as air hockey on a touch screen, around a 32-nation cup.";
constexpr const char* kExitStatus =
    "Exit status: 0 success (also when the game ends by itself); 2 a bad command line, an "
    "unreadable script, a script line that does not parse or a data folder that cannot be used; "
    "3 an \"until\" in the script that was not reached; 1 any other failure.";

// Every line within kHelpWidth columns: the options, the controls, the developer keys.
std::string helpText() {
    std::vector<HelpRow> options;
    for (const OptionSpec& o : kOptions) {
        std::string names = o.letter ? std::string{'-', o.letter, ',', ' '} : std::string();
        names += std::string("--") + o.name;
        if (o.value) names += std::string(" ") + o.value;
        options.push_back({names, o.description});
    }
    return "Usage: aircup [OPTIONS]\n\n" + wrapText(kAbout, kHelpWidth, 0, 0) + "\n\nOptions:\n" +
           helpTable(options, kHelpWidth) + "\nControls:\n" + helpTable(controlRows(), kHelpWidth) +
           "\nDeveloper keys (in a window only with --developer; always in scripts):\n" +
           helpTable(developerKeyRows(), kHelpWidth) + "\n" +
           wrapText(kExitStatus, kHelpWidth, 0, 0) + "\n";
}

// A flag's value: yes and no in words, a sign or a digit, or a number whose sign tells (one
// too large to hold still has a sign). Wrappers that pass "--verbose=0" keep working.
std::optional<bool> flagValue(const std::string& text) {
    std::string word = text;
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (word.size() == 1) {
        const char c = word[0];
        if ((c >= '1' && c <= '9') || c == 't' || c == 'y' || c == '+') return true;
        if (c == '0' || c == 'f' || c == 'n' || c == '-') return false;
        return std::nullopt;
    }
    if (word == "true" || word == "on" || word == "yes" || word == "enable") return true;
    if (word == "false" || word == "off" || word == "no" || word == "disable") return false;
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(word.c_str(), &end, 10);
    if (end == word.c_str()) return std::nullopt;
    if (errno == ERANGE) return text[0] != '-';
    return number > 0;
}

const OptionSpec* findOption(std::string_view name, char letter) {
    for (const OptionSpec& o : kOptions)
        if (letter ? o.letter == letter : name == o.name) return &o;
    return nullptr;
}

// A name starts with none of these; "---x" and "-!" are words, not options.
bool startsName(char c) {
    return c != '-' && c != '!' && c != ' ' && c != '\n';
}

struct Reading {
    std::array<std::vector<std::string>, kOptionCount> given;  // every value, in order
    std::vector<std::string> stray;  // words that are no option, each "--" among them
    bool strayWords = false;         // a word other than "--" among them
};

// Goes through the words once; a value missing at the end is the one fault told at once.
std::optional<std::string> readWords(int argc, const char* const* argv, Reading& r) {
    int next = 1;
    std::string carried;  // the rest of a group of short flags ("-hV"), read as the next word
    auto take = [&](std::string& word) {
        if (!carried.empty()) {
            word = std::exchange(carried, {});
            return true;
        }
        if (next >= argc) return false;
        word = argv[next++];
        return true;
    };
    bool wordsOnly = false;  // after "--"
    std::string word;
    while (take(word)) {
        const OptionSpec* option = nullptr;
        std::string value;
        if (!wordsOnly && word == "--") {
            wordsOnly = true;
            r.stray.push_back(word);
            continue;
        }
        if (!wordsOnly && word.size() > 2 && word.starts_with("--") && startsName(word[2])) {
            const std::size_t equals = word.find('=');
            option = findOption(std::string_view(word).substr(2, equals - 2), 0);
            if (equals != std::string::npos) value = word.substr(equals + 1);
        } else if (!wordsOnly && word.size() > 1 && word[0] == '-' && startsName(word[1]) &&
                   !(word[1] >= '0' && word[1] <= '9' && !findOption({}, word[1]))) {
            option = findOption({}, word[1]);
            if (option && word.size() > 2) carried = "-" + word.substr(2);
        }
        if (!option) {
            r.stray.push_back(word);
            r.strayWords = true;
            continue;
        }
        std::vector<std::string>& given = r.given[option - kOptions.data()];
        if (!option->value) {
            given.push_back(value.empty() || value == "{}" ? "true" : value);
        } else if (!value.empty() || take(value)) {
            given.push_back(value);
        } else {
            const std::string kind = option->choices
                                         ? std::string(option->value) + ":" + option->choices
                                         : option->value;
            return std::string("--") + option->name + ": 1 required " + kind + " missing";
        }
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& words, const char* between) {
    std::string s;
    for (std::size_t i = 0; i < words.size(); ++i)
        s += (i ? between : "") + words[i];
    return s;
}

// An error is always one line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

ParsedCommandLine fault(const std::string& why) {
    ParsedCommandLine result;
    result.exitStatus = kExitUsage;
    result.error = "aircup: " + oneLine(why) + " (see aircup --help)\n";
    return result;
}

ParsedCommandLine shown(const char* what, std::string text) {
    ParsedCommandLine result;
    result.exitStatus = kExitOk;
    result.output = std::move(text);
    result.what = what;
    return result;
}

}  // namespace

std::optional<Vec2> parseDisplaySize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    std::uint64_t w = 0, h = 0;
    if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h))
        return std::nullopt;
    if (w == 0 || h == 0 || w > kMaxDisplaySide || h > kMaxDisplaySide) return std::nullopt;
    return Vec2{static_cast<double>(w), static_cast<double>(h)};
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::uint64_t v = 0;
    if (!parseWhole(text, v)) return std::nullopt;
    return negative ? ~v + 1 : v;
}

// The faults come in a fixed order, whatever the order of the words: a value missing at the
// end, then a value not of its kind (in the order of the options), then help, then words that
// are no option. The version goes before the values after it in that order.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    Reading r;
    if (auto missing = readWords(argc, argv, r)) return fault(*missing);

    ParsedCommandLine result;
    CommandLine& o = result.options;
    for (const OptionSpec& option : kOptions) {
        const std::vector<std::string>& given = r.given[&option - kOptions.data()];
        if (given.empty() || &option == &kOptions[kHelp]) continue;
        if (option.check)
            for (const std::string& value : given)
                if (std::string why = option.check(value); !why.empty())
                    return fault(std::string("--") + option.name + ": " + why);
        if (option.value) continue;
        // A repeated flag keeps its last value, as shells' aliases and wrappers expect.
        const std::optional<bool> on = flagValue(given.back());
        if (!on)
            return fault(std::string("Could not convert: --") + option.name + " = " +
                         joined(given, ","));
        if (&option == &kOptions[kVersion] && *on)
            return shown("version", std::string("aircup ") + AIRCUP_VERSION + "\n");
        if (option.flag) o.*option.flag = *on;
    }
    if (!r.given[kHelp].empty()) return shown("help", helpText());
    if (r.strayWords) {
        std::vector<std::string> lastFirst(r.stray.rbegin(), r.stray.rend());
        return fault(std::string(r.stray.size() > 1 ? "The following arguments were"
                                                    : "The following argument was") +
                     " not expected: " + joined(lastFirst, " "));
    }

    // A repeated option keeps its last value, as a flag does.
    auto last = [&](OptionId id) -> const std::string* {
        return r.given[id].empty() ? nullptr : &r.given[id].back();
    };
    if (auto v = last(kWindow)) o.window = parseDisplaySize(*v);
    if (auto v = last(kDisplay)) o.display = *parseDisplaySize(*v);
    if (auto v = last(kDataDir)) o.dataDir = *v;
    if (auto v = last(kSeed)) o.seed = parseSeed(*v);
    if (auto v = last(kScript)) o.script = *v;
    if (auto v = last(kRenderer)) o.renderer = *v;
    if (auto v = last(kRecord)) o.record = *v;
    return result;
}

}  // namespace aircup
