#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/game.hpp"
#include "platform/app/command_line.hpp"
#include "platform/headless/automation.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace aircup {

// Everything one run of the game owns, built in order: assets, the platform, the store, the
// game with its screens and the built-in player, started on its first screen.
class Session {
  public:
    // nullptr with the reason when the platform cannot be created. `automation` is what a
    // headless or recorded run adds (platform/headless/automation.hpp), or nullptr.
    static std::unique_ptr<Session> create(const CommandLine& options,
                                           const std::filesystem::path& dataDir,
                                           std::unique_ptr<SessionAutomation> automation,
                                           std::string* error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Game& game() { return *game_; }
    SdlPlatform& platform() { return *platform_; }
    // The real-time loop of a window, until the game ends or the window closes; then the
    // window's place is remembered for the next run (unless --window chose its size).
    void runWindowed();
    // Shows the frame just run in the window; false once the window was closed.
    bool showFrame();
    // Headless: whether frames are painted (off when no picture of them will be taken).
    void setPainting(bool on) {
        if (automation_) automation_->setPainting(on);
    }

    // Writes the rest of the recording, if any; false with the reason when it could not.
    bool finishRecording(std::string* why) {
        return !automation_ || automation_->finishRecording(why);
    }

  private:
    explicit Session(const std::filesystem::path& dataDir)
        : dataDir_(dataDir), store_(dataDir / "gameinfo.ini") {}

    std::filesystem::path dataDir_;
    bool rememberWindow_ = false;
    AssetRegistry assets_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<SessionAutomation> automation_;
    // Automation needs every figure that grows with real time to be repeatable.
    FixedClock fixedClock_;
    Store store_;
    std::unique_ptr<Game> game_;
};

}  // namespace aircup
