#include "tournament/snapshot.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tournament/planner.hpp"
#include "tournament/zoom.hpp"
#include "tournament/zoom_magnifier.hpp"

namespace aircup {

namespace {

constexpr const char* kFileName = "savegame";

std::filesystem::path snapshotPath(const Game& game) {
    return std::filesystem::path(game.dataDir()) / kFileName;
}

void report(const char* what, const std::string& why) {
    std::cerr << "aircup: savegame not " << what << ": " << why << "\n";
}

// Written beside the old file and renamed over it, so a failed write leaves the old one whole.
bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

void save(Game& game) {
    if (game.dataDir().empty()) return report("saved", "there is no data folder");
    const nlohmann::json record = game.snapshot();
    std::string error;
    if (!game.checkSnapshot(record, &error)) return report("saved", error);
    if (!writeFile(snapshotPath(game), record.dump(), error)) return report("saved", error);
    game.relayBodies(record);
}

void load(Game& game) {
    if (game.dataDir().empty()) return report("loaded", "there is no data folder");
    const std::filesystem::path path = snapshotPath(game);
    std::ifstream in(path, std::ios::binary);
    if (!in) return report("loaded", "no file " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json record = nlohmann::json::parse(text.str(), nullptr, false);
    if (record.is_discarded()) return report("loaded", path.string() + " is not whole");
    std::string error;
    if (!game.restore(record, &error)) return report("loaded", error);
}

}  // namespace

void saveSnapshot(Game& game) {
    game.atEndOfFrame(save);
}

void loadSnapshot(Game& game) {
    game.atEndOfFrame(load);
}

void registerTournamentEntities(Game& game) {
    game.registerEntity<Planner>();
    game.registerEntity<ZoomObj>();
    game.registerEntity<Magnifier>();
}

}  // namespace aircup
