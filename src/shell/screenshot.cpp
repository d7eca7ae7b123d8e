#include "shell/screenshot.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace aircup {

namespace {
constexpr double kNameRange = 100000;
}

void Screenshottaker::keyPressed(Game& game, Key key) {
    if (!game.developerKey(key, letterKey('t')) || !game.renderer()) return;
    char name[64];
    std::snprintf(name, sizeof name, "ipad%.2f.png", game.random().uniform(kNameRange));
    const std::filesystem::path path = std::filesystem::path(game.dataDir()) / name;
    std::string error;
    if (!game.renderer()->savePng(path.string(), &error))
        std::cerr << "aircup: screenshot not saved: " << error << "\n";
}

void ensureScreenshotTaker(Game& game) {
    if (!game.find<Screenshottaker>()) game.spawn<Screenshottaker>(0, 0);
}

}  // namespace aircup
