/*
 * Parses the text of an ini file into sections and keyed numbers, refusing it at the first line
 * that breaks the format or holds a value outside its range, and compares two such readings for
 * counters that fell. Each line is trimmed, then taken as a header or split at its first equals
 * sign, converted, range-checked and stored. After a fault, ok stays false and values holds what
 * was read before it, so callers must look at ok first.
 */
#include "storm/ini_check.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace aircup::storm {

namespace {

constexpr std::array<double, 8> kMatchLengths{15, 20, 25, 30, 45, 60, 120, 300};
constexpr double kHardest = 5, kDifficultyStep = 0.5;
constexpr double kLastNation = 31;

bool isWhole(double v) {
    return std::floor(v) == v;
}

bool isFlag(double v) {
    return v == 0 || v == 1;
}

// The result points into the caller's characters, so it is valid only while they are unchanged.
// Dropping a trailing carriage return lets CRLF files read like LF ones.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The whole text must be consumed: "12x" stops after 12 and is refused. The finite test is needed
// because from_chars accepts "inf" and "nan".
bool number(std::string_view text, double& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Why a value cannot have come from the game; empty when it can.
std::string implausible(const std::string& section, const std::string& key, double v) {
    if (section == "WC") {
        if (key == "playsec") {
            for (double l : kMatchLengths)
                if (v == l) return {};
            return "not a match length of the settings";
        }
        // 2.5 / 0.5 is 5 and passes; 2.25 gives 4.5 and is refused. Dividing by 0.5 is exact in
        // binary, so no tolerance is needed.
        if (key == "dif")
            return v >= 0 && v <= kHardest && isWhole(v / kDifficultyStep) ? ""
                                                                           : "not a difficulty";
        if (key == "res") return v == 0 || v == 1 || v == 2 ? "" : "not a resolution choice";
        // The remaining keys of this section must be switches; a key with a wider range needs its
        // own case above.
        return isFlag(v) ? "" : "not 0 or 1";
    }
    if (section == "statistic") return v >= 0 ? "" : "a negative count";
    if (section == "tutorial") return isFlag(v) ? "" : "not 0 or 1";
    if (section == "lastc")
        return v >= 0 && v <= kLastNation && isWhole(v) ? "" : "not a picker position";
    if (section == "achievements") {
        if (key == "hiddens") return v >= 0 && isWhole(v) ? "" : "not a count";
        return isFlag(v) ? "" : "not 0 or 1";
    }
    return "a section the game does not write";
}

}  // namespace

// Looks up with find, so asking for an absent section or key adds nothing to the map.
double IniReading::get(const std::string& section, const std::string& key, double fallback) const {
    const auto s = values.find(section);
    if (s == values.end()) return fallback;
    const auto k = s->second.find(key);
    return k == s->second.end() ? fallback : k->second;
}

IniReading readIni(const std::string& text) {
    IniReading r;
    std::istringstream in(text);
    std::string raw, section;
    int line = 0, keys = 0;
    auto fail = [&](const std::string& why) {
        r.error = "line " + std::to_string(line) + ": " + why + " (\"" + raw + "\")";
        return r;
    };
    while (std::getline(in, raw)) {
        ++line;
        const std::string_view l = trim(raw);
        if (l.empty()) continue;
        if (l.front() == '[') {
            // A header cut short, such as "[WC", fails on its last character, and "[]" on its
            // length.
            if (l.back() != ']' || l.size() < 3) return fail("a broken section header");
            section = std::string(l.substr(1, l.size() - 2));
            if (r.values.count(section)) return fail("the section comes twice");
            // Indexing alone creates the empty section, so a second header is noticed even when
            // the first had no keys.
            r.values[section];
            continue;
        }
        const auto eq = l.find('=');
        if (section.empty()) return fail("a line before any section");
        if (eq == std::string_view::npos) return fail("neither a section nor a key");
        const std::string key(trim(l.substr(0, eq)));
        double v = 0;
        if (key.empty()) return fail("an empty key");
        // A second equals sign stays in the value, so "a=1=2" fails here as "1=2".
        if (!number(trim(l.substr(eq + 1)), v)) return fail("a value that is not a number");
        if (r.values[section].count(key)) return fail("the key comes twice");
        if (const std::string why = implausible(section, key, v); !why.empty())
            return fail(section + "/" + key + " is " + why);
        r.values[section][key] = v;
        ++keys;
    }
    // Catches a file that is empty or holds nothing but headers, which no earlier test refuses.
    if (keys == 0) return fail("no value at all");
    r.ok = true;
    return r;
}

// A counter absent from the later reading counts as 0, so one that stood at 7 and vanished is
// reported as going from 7 to 0. Keys new in the later reading are not looked at.
std::string countersWentDown(const IniReading& before, const IniReading& after) {
    const auto s = before.values.find("statistic");
    if (s == before.values.end()) return {};
    for (const auto& [key, old] : s->second) {
        const double now = after.get("statistic", key, 0);
        if (now < old) {
            std::ostringstream why;
            why << "statistic/" << key << " went from " << old << " to " << now;
            return why.str();
        }
    }
    return {};
}

}  // namespace aircup::storm
