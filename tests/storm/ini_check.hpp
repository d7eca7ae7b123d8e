#pragma once

// A strict reading of "gameinfo.ini" as the game writes it: sections, "key = number" lines and
// blank lines, nothing else, no key twice, and every known value inside the range the game can
// give it. The game's own reader forgives much more; this one is here to notice a torn,
// mixed or nonsensical write.

#include <map>
#include <string>

namespace aircup::storm {

struct IniReading {
    bool ok = false;
    std::string error;  // the first fault, with its line number
    std::map<std::string, std::map<std::string, double>> values;

    // The value, or `fallback` when the file does not hold it.
    double get(const std::string& section, const std::string& key, double fallback = 0) const;
};

IniReading readIni(const std::string& text);

// Lifetime counters never go down within one data folder; the first one that did, or empty.
std::string countersWentDown(const IniReading& before, const IniReading& after);

}  // namespace aircup::storm
