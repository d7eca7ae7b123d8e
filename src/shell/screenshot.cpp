/*
 * Keeps at most one helper entity alive that, on its developer key, writes the renderer's picture
 * to a randomly numbered PNG in the data folder.
 */
#include "shell/screenshot.hpp"

#include <cstdio>
#include <filesystem>

namespace aircup {

namespace {
constexpr double kNameRange = 100000;
}

void Screenshottaker::keyPressed(Game& game, Key key) {
    // Without a renderer there is no frame to save, so the key does nothing.
    if (!game.developerKey(key, letterKey('t')) || !game.renderer()) return;
    char name[64];
    std::snprintf(name, sizeof name, "ipad%.2f.png", game.random().uniform(kNameRange));
    const std::filesystem::path path = std::filesystem::path(game.dataDir()) / name;
    std::string error;
    if (!game.renderer()->savePng(path.string(), &error))
        std::fprintf(stderr, "aircup: screenshot not saved: %s\n", error.c_str());
}

void ensureScreenshotTaker(Game& game) {
    if (!game.find<Screenshottaker>()) game.spawn<Screenshottaker>(0, 0);
}

}  // namespace aircup
