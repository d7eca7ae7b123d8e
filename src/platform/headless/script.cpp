/*
 * Turns script text into commands, one line at a time. parseScript cuts the text at newlines and
 * gives each line to parseScriptLine, which splits it into words, picks a branch by the first one
 * and has a LineParser check the arguments. The checks are chained with &&, so the first that
 * fails leaves the message and the later ones do not run. A skipped line and a bad line both give
 * nullopt; only the error string tells them apart.
 */
#include "platform/headless/script.hpp"

#include <charconv>
#include <cmath>

namespace aircup {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (blank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    // Trimming before each word keeps runs of blanks from making empty words. The views point into
    // the caller's text and must not outlive it.
    for (s = trimLeft(s); !s.empty(); s = trimLeft(s)) {
        std::size_t n = 0;
        while (n < s.size() && !blank(s[n]))
            ++n;
        out.push_back(s.substr(0, n));
        s.remove_prefix(n);
    }
    return out;
}

bool wholeNumber(std::string_view s, std::uint64_t& out) {
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    // from_chars stops at the first character it cannot use, so "12x" ends short of the end and is
    // refused, as is a number past 64 bits.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

bool coordinate(std::string_view s, double& out) {
    // from_chars takes no leading plus, so one is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan"; isfinite refuses those.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Word 0 is the command, so arguments start at w[1]. A check that returns false has already
// written the message, which lets it end a chain.
struct LineParser {
    std::vector<std::string_view> w;
    std::string* error;

    bool fail(std::string message) {
        *error = std::move(message);
        return false;
    }
    bool arity(std::size_t lo, std::size_t hi, std::string_view usage) {
        // An empty w would wrap here; parseScriptLine only builds a parser from content that has a
        // word.
        const std::size_t n = w.size() - 1;
        if (n >= lo && n <= hi) return true;
        return fail("expected \"" + std::string(usage) + "\"");
    }
    // A number from 0 to count - 1 naming one of `count` things of a kind.
    bool oneOf(std::string_view s, int count, const char* kind, int& out) {
        std::uint64_t p = 0;
        // Compared in 64 bits before the cast to int, so 4294967296 is refused instead of wrapping
        // to 0.
        if (!wholeNumber(s, p) || p >= std::uint64_t(count))
            return fail(std::string(kind) + " \"" + std::string(s) + "\" is not 0 to " +
                        std::to_string(count - 1));
        out = static_cast<int>(p);
        return true;
    }
    bool point(std::string_view s, int& out) { return oneOf(s, kTouchPoints, "touch point", out); }
    bool player(std::string_view s, int& out) { return oneOf(s, kPlayers, "player", out); }
    bool deflection(Vec2 v) {
        if (std::fabs(v.x) <= 1 && std::fabs(v.y) <= 1) return true;
        return fail("a stick moves from -1 to 1 on each axis");
    }
    bool position(std::string_view xs, std::string_view ys, Vec2& out) {
        if (!coordinate(xs, out.x)) return fail("\"" + std::string(xs) + "\" is not a number");
        if (!coordinate(ys, out.y)) return fail("\"" + std::string(ys) + "\" is not a number");
        return true;
    }
    bool count(std::string_view s, std::uint64_t& out) {
        if (!wholeNumber(s, out)) return fail("\"" + std::string(s) + "\" is not a whole number");
        return true;
    }
    bool key(std::string_view s, Key& out) {
        const auto k = keyFromName(s);
        if (!k)
            return fail("unknown key \"" + std::string(s) +
                        "\" (back, space, a to z, left, right, up, down or enter)");
        out = *k;
        return true;
    }
};

// The rest of the line after the command word and the blanks that follow it.
std::string_view argumentText(std::string_view line) {
    line = trimLeft(line);
    std::size_t n = 0;
    while (n < line.size() && !blank(line[n]))
        ++n;
    return trimLeft(line.substr(n));
}

}  // namespace

std::optional<ScriptCommand> parseScriptLine(std::string_view line, std::string* error) {
    error->clear();
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // The answer command reads from line, not content, so a carriage return left here would become
    // part of the answer.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = trimRight(trimLeft(line));
    // Only a leading # makes a comment: "tap 1 2 # x" has four arguments and fails.
    if (content.empty() || content.front() == '#') return std::nullopt;

    using K = ScriptCommand::Kind;
    LineParser p{words(content), error};
    ScriptCommand c;
    const std::string_view name = p.w[0];
    bool ok = false;
    if (name == "frames") {
        c.kind = K::Frames;
        ok = p.arity(1, 1, "frames N") && p.count(p.w[1], c.count);
    } else if (name == "down" || name == "move") {
        c.kind = name == "down" ? K::Down : K::Move;
        // arity comes first because the checks after it index w[1] to w[3].
        ok = p.arity(3, 3, std::string(name) + " P X Y") && p.point(p.w[1], c.point) &&
             p.position(p.w[2], p.w[3], c.pos);
    } else if (name == "up") {
        c.kind = K::Up;
        ok = p.arity(1, 1, "up P") && p.point(p.w[1], c.point);
    } else if (name == "tap") {
        c.kind = K::Tap;
        ok = p.arity(2, 2, "tap X Y") && p.position(p.w[1], p.w[2], c.pos);
    } else if (name == "key" || name == "hold" || name == "release") {
        c.kind = name == "key" ? K::Press : name == "hold" ? K::Hold : K::Release;
        ok = p.arity(1, 1, std::string(name) + " NAME") && p.key(p.w[1], c.key);
    } else if (name == "stick") {
        c.kind = K::Stick;
        ok = p.arity(3, 3, "stick P X Y") && p.player(p.w[1], c.point) &&
             p.position(p.w[2], p.w[3], c.pos) && p.deflection(c.pos);
    } else if (name == "answer") {
        // The answer keeps its blanks: only the one blank after the command word is dropped.
        c.kind = K::Answer;
        // Taken from line, since content has lost its trailing blanks: "answer  Bo " gives " Bo ".
        const std::string_view rest = trimLeft(line).substr(name.size());
        // A bare "answer" gives an empty text, which is still an answer and not a cancel;
        // substr(1) on an empty rest would throw.
        c.text = std::string(rest.empty() ? rest : rest.substr(1));
        ok = true;
    } else if (name == "cancel") {
        c.kind = K::Cancel;
        ok = p.arity(0, 0, "cancel");
    } else if (name == "until") {
        c.kind = K::Until;
        c.count = kDefaultUntilFrames;
        ok = p.arity(1, 2, "until SCREEN [MAX]") && (p.w.size() < 3 || p.count(p.w[2], c.count));
        if (ok) c.text = std::string(p.w[1]);
    } else if (name == "autoplay") {
        c.kind = K::Autoplay;
        ok = p.arity(1, 1, "autoplay on|off") &&
             (p.w[1] == "on" || p.w[1] == "off" || p.fail("expected \"autoplay on|off\""));
        c.on = ok && p.w[1] == "on";
    } else if (name == "shot" || name == "dump") {
        // A file name may hold blanks: it is the rest of the line.
        c.kind = name == "shot" ? K::Shot : K::Dump;
        c.text = std::string(argumentText(content));
        ok = !c.text.empty() || p.fail("expected \"" + std::string(name) + " FILE\"");
    } else {
        p.fail("unknown command \"" + std::string(name) + "\"");
    }
    if (!ok) return std::nullopt;
    return c;
}

ScriptParse parseScript(std::string_view text) {
    ScriptParse out;
    std::string error;
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the number matches the line in the text.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0, nothing would be removed, and a last
        // line without a newline would loop for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        auto command = parseScriptLine(line, &error);
        if (!error.empty()) {
            out.errorLine = number;
            out.error = error;
            // The commands read so far go too, so a bad script yields none to run.
            out.commands.clear();
            return out;
        }
        if (command) {
            command->line = number;
            out.commands.push_back(std::move(*command));
        }
    }
    return out;
}

}  // namespace aircup
