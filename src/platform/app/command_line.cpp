#include "platform/app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <ostream>

#include "platform/app/help_text.hpp"
#include "platform/headless/exit_status.hpp"

namespace aircup {

namespace {

bool parseWhole(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

CLI::Validator sizeCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (parseDisplaySize(text)) return {};
            return "\"" + text + "\" is not WxH with positive whole numbers up to " +
                   std::to_string(kMaxDisplaySide) + " (e.g. 1280x720)";
        },
        "");
}

CLI::Validator seedCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return parseSeed(text) ? std::string() : "\"" + text + "\" is not a whole number";
        },
        "");
}

// CLI11 ends some messages with a hint on a second line; an error here is always one line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

constexpr const char* kAbout =
    "Football played as air hockey on a touch screen, around a 32-nation cup.";
constexpr const char* kExitStatus =
    "Exit status: 0 success (also when the game ends by itself); 2 a bad command line, an "
    "unreadable script, a script line that does not parse or a data folder that cannot be used; "
    "3 an \"until\" in the script that was not reached; 1 any other failure.";

// Every line within kHelpWidth columns: the options, the controls, the developer keys.
std::string helpText(const CLI::App& app) {
    std::vector<HelpRow> options;
    for (const CLI::Option* opt : app.get_options()) {
        std::string names;
        for (const std::string& s : opt->get_snames())
            names += "-" + s + ", ";
        for (const std::string& l : opt->get_lnames())
            names += "--" + l + ", ";
        names.resize(names.size() - 2);
        // CLI11 adds its checks' own words after a colon; the description says it better.
        const std::string type = opt->get_type_name().substr(0, opt->get_type_name().find(':'));
        if (!type.empty() && opt->get_expected_max() > 0) names += " " + type;
        options.push_back({names, opt->get_description()});
    }
    return "Usage: aircup [OPTIONS]\n\n" + wrapText(kAbout, kHelpWidth, 0, 0) + "\n\nOptions:\n" +
           helpTable(options, kHelpWidth) + "\nControls:\n" + helpTable(controlRows(), kHelpWidth) +
           "\nDeveloper keys (in a window only with --developer; always in scripts):\n" +
           helpTable(developerKeyRows(), kHelpWidth) + "\n" +
           wrapText(kExitStatus, kHelpWidth, 0, 0) + "\n";
}

// What --help and --version print; a write that fails (a full disk, a closed pipe) is a failure.
int print(std::ostream& out, std::ostream& err, const std::string& text, const char* what) {
    out << text;
    out.flush();
    if (out) return kExitOk;
    err << "aircup: cannot write the " << what << " to standard output\n";
    return kExitFailure;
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

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
    ParsedCommandLine result;
    CommandLine& o = result.options;
    std::string window, display, dataDir, seed, script, record;

    CLI::App app{kAbout, "aircup"};
    app.set_help_flag("-h,--help", "usage on standard output, exit 0");
    app.set_version_flag("-V,--version", std::string("aircup ") + AIRCUP_VERSION,
                         "version on standard output, exit 0");
    app.add_option("--window", window,
                   "play in a window of W x H pixels, which stands for a display of that size "
                   "(default: full screen at the desktop's size)")
        ->check(sizeCheck())
        ->type_name("WxH");
    app.add_option("--data-dir", dataDir,
                   "folder of \"gameinfo.ini\", the snapshot \"savegame\" and screenshots "
                   "(default: the platform's per-user data folder); created if missing")
        ->type_name("DIR");
    app.add_flag("--headless", o.headless, "no window and no sound; frames are drawn in memory");
    app.add_option("--display", display,
                   "display size in pixels with --headless (default 1920x1080)")
        ->check(sizeCheck())
        ->type_name("WxH");
    app.add_option("--seed", seed,
                   "fixed random seed (a whole number); every reseed from the clock then "
                   "continues one repeatable sequence")
        ->check(seedCheck())
        ->type_name("N");
    app.add_option("--script", script, "run the script FILE, then exit; \"-\" reads standard input")
        ->type_name("FILE");
    app.add_option("--record", record,
                   "write every touch, key and prompt answer of the session, with the seed, to "
                   "FILE as a script; its first line is the command that replays it headless "
                   "(a seed is chosen when --seed is not given)")
        ->type_name("FILE");
    app.add_flag("--autoplay", o.autoplay,
                 "a built-in player plays: it presses Play, picks the centred nation, taps "
                 "through the tournament screen, drives the right paddle in matches and taps on "
                 "at the end");
    app.add_flag("--developer", o.developer,
                 "the developer keys work in a window too (below; scripts always have them)");

    std::string renderer;
    app.add_option("--renderer", renderer,
                   "what draws: auto, opengl or software (default: software with --headless, "
                   "so pictures are the same on every machine; auto in a window)")
        ->check(CLI::IsMember({"auto", "opengl", "software"}))
        ->type_name("NAME");
    app.add_flag("--verbose", o.verbose, "say on standard error which renderer draws, and why");
    // A repeated option keeps its last value, as shells' aliases and wrappers expect.
    for (CLI::Option* opt : app.get_options())
        opt->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitStatus = print(out, err, helpText(app), "help");
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitStatus = print(out, err, std::string(e.what()) + "\n", "version");
        return result;
    } catch (const CLI::ParseError& e) {
        err << "aircup: " << oneLine(e.what()) << " (see aircup --help)\n";
        result.exitStatus = kExitUsage;
        return result;
    }

    if (!window.empty()) o.window = parseDisplaySize(window);
    if (!display.empty()) o.display = *parseDisplaySize(display);
    if (app.count("--data-dir")) o.dataDir = dataDir;
    if (!seed.empty()) o.seed = parseSeed(seed);
    if (app.count("--script")) o.script = script;
    if (app.count("--renderer")) o.renderer = renderer;
    if (app.count("--record")) o.record = record;
    return result;
}

}  // namespace aircup
