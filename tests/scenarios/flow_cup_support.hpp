/*
 * Lets a test play cups in a headless game and look at the state after each match. CupRun writes
 * the settings, hands out script text for the matches, runs the binary and loads the dumps; the
 * free functions then answer questions about the planner table in one dump. Call matches() before
 * run(), because it also sets how many dumps run() looks for.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenarios/sandbox.hpp"

namespace aircup::scenario {

// A headless run in its own folder: a settings file first, then a script whose every match
// ends with a dump "m<k>.json" (k from 0), read back in order.
struct CupRun {
    // A caller's text replaces the default whole, so it must repeat playsec if it wants that
    // value.
    explicit CupRun(std::string settings = "[WC]\nplaysec = 15\n") {
        std::filesystem::create_directories(box.path("data"));
        box.write("data/gameinfo.ini", settings);
    }

    // Script lines that let the built-in player play `matches` more matches, one dump each.
    std::string matches(int count) {
        std::string s;
        // Numbering goes on across calls: matches(2) then matches(1) asks for m0, m1 and m2.
        // Waiting for wmplayground first matters, as a script already on wcmain would otherwise
        // meet the second wait at once.
        for (int i = 0; i < count; ++i, ++dumped)
            s += "until wmplayground 20000\nuntil wcmain 400000\ndump m" + std::to_string(dumped) +
                 ".json\n";
        return s;
    }

    RunResult run(const std::string& script, const std::string& display = "640x360", int seed = 1) {
        box.write("script.txt", script);
        const RunResult r = box.run({"--headless", "--display", display, "--data-dir", "data",
                                     "--seed", std::to_string(seed), "--script", "script.txt"});
        dumps.clear();
        // Stops at the first missing file, so a run that ended early leaves fewer dumps than were
        // asked for; callers compare the size.
        for (int i = 0; i < dumped && std::filesystem::exists(box.path(name(i))); ++i)
            dumps.push_back(box.json(name(i)));
        return r;
    }

    // The store's numbers by section and key.
    std::map<std::string, std::map<std::string, double>> ini() const {
        std::map<std::string, std::map<std::string, double>> out;
        std::istringstream in(box.read("data/gameinfo.ini"));
        std::string line, section;
        while (std::getline(in, line)) {
            if (line.size() > 1 && line.front() == '[') {
                section = line.substr(1, line.find(']') - 1);
            } else if (auto eq = line.find(" = "); eq != std::string::npos) {
                // In "playsec = 15" the separator is at 7, so the key is the first 7 characters
                // and the number starts at 10. A value that is no number makes stod throw.
                out[section][line.substr(0, eq)] = std::stod(line.substr(eq + 3));
            }
        }
        return out;
    }

    static std::string name(int i) { return "m" + std::to_string(i) + ".json"; }

    Sandbox box;
    // Dumps asked for so far, not those loaded; run() does not reset it.
    int dumped = 0;
    std::vector<nlohmann::json> dumps;
};

inline const nlohmann::json& planner(const nlohmann::json& dump) {
    return dump["planner"];
}

// Needs both the final's scores and a bronze result. A bronze sum of 0 means not yet played, while
// a forfeit of 0-3 sums to 3 and counts.
inline bool finished(const nlohmann::json& p) {
    return !p["finalsscores"].empty() &&
           p["bronze1score"].get<double>() + p["bronze2score"].get<double>() > 0;
}

inline bool bronzePending(const nlohmann::json& p) {
    return p["bronze1t"] != "" && p["bronze2t"] != "" &&
           p["bronze1score"].get<double>() + p["bronze2score"].get<double>() == 0;
}

inline bool contains(const nlohmann::json& list, const std::string& name) {
    for (const auto& e : list)
        if (e == name) return true;
    return false;
}

}  // namespace aircup::scenario
