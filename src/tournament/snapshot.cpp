#include "tournament/snapshot.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/files.hpp"
#include "shell/names.hpp"
#include "tournament/planner.hpp"
#include "tournament/zoom.hpp"
#include "tournament/zoom_magnifier.hpp"

namespace aircup {

namespace {

constexpr const char* kFileName = "savegame";
// A cup's snapshot takes some 20 KB; a file far larger is none of the game's.
constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;
// Another game's access to the folder takes milliseconds.
constexpr auto kLockPatience = std::chrono::milliseconds(500);

std::filesystem::path snapshotPath(const Game& game) {
    return std::filesystem::path(game.dataDir()) / kFileName;
}

void report(const char* what, const std::string& why) {
    std::fprintf(stderr, "aircup: savegame not %s: %s\n", what, why.c_str());
}

void save(Game& game) {
    if (game.dataDir().empty()) return report("saved", "there is no data folder");
    const nlohmann::json record = game.snapshot();
    std::string error;
    if (!game.checkSnapshot(record, &error)) return report("saved", error);
    // Any bytes a player typed are kept; what is not UTF-8 is written as a replacement mark.
    const std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::filesystem::path path = snapshotPath(game);
    FolderHold hold(game.store().folderLock(), kLockPatience);
    if (!hold) return report("saved", "another game keeps the data folder locked");
    removeLeftoverTemporaries(path);
    if (!replaceFile(path, text, /*durable=*/true, &error)) return report("saved", error);
    game.relayBodies(record);
}

void load(Game& game) {
    if (game.dataDir().empty()) return report("loaded", "there is no data folder");
    const std::filesystem::path path = snapshotPath(game);
    const FileRead file = readWholeFile(path, kMaxFileBytes);
    if (file.status == FileRead::Status::Missing)
        return report("loaded", "no file " + path.string());
    if (file.status == FileRead::Status::Refused)
        return report("loaded", path.string() + " " + file.why);
    const nlohmann::json record = nlohmann::json::parse(file.text, nullptr, false);
    if (record.is_discarded()) return report("loaded", path.string() + " is not whole");
    std::string error;
    if (!game.restore(record, &error)) return report("loaded", error);
    // A finger held over L pressed in the game that is gone: the loaded game sees it lifted,
    // and every touch from now on begins with a press it can follow.
    game.letGo();
}

}  // namespace

void saveSnapshot(Game& game) {
    game.atEndOfFrame(save);
}

void loadSnapshot(Game& game) {
    game.atEndOfFrame(load);
}

void registerTournamentEntities(Game& game) {
    game.registerEntity<Planner>();  // it outlives the switch to the pitch and looseroom
    game.registerEntity<ZoomObj>({kTournamentScreen});
    game.registerEntity<Magnifier>({kTournamentScreen});
}

}  // namespace aircup
