#pragma once

// A private X server (Xvfb) for one test, and the tools a person's hands and eyes stand for:
// xdotool moves and presses the mouse, ImageMagick's import grabs the screen.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window/picture.hpp"
#include "window/process.hpp"

namespace aircup::xtest {

// The programs this needs, by name; empty when all are there.
std::vector<std::string> missingTools();

struct WindowPlace {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class XDisplay {
  public:
    // Starts Xvfb with one screen of that size on a display number it picks itself, so that
    // tests running at once never meet. Throws std::runtime_error with the reason.
    XDisplay(int width, int height, const std::filesystem::path& log);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& name() const { return name_; }  // ":N"
    pid_t serverPid() const { return server_->pid(); }
    std::pair<std::string, std::string> env() const { return {"DISPLAY", name_}; }

    // Runs a program against this display; its standard output is returned.
    std::string tool(const std::vector<std::string>& argv, proc::Exit* exit = nullptr,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    // xdotool with these commands (they may be chained, e.g. mousemove, mousedown, sleep).
    void xdotool(const std::vector<std::string>& commands) const;

    // The top-level window of that title, once it is mapped; nullopt after `timeout`.
    std::optional<WindowPlace> waitForWindow(const std::string& title,
                                             std::chrono::milliseconds timeout) const;
    // Grabs `area` of the screen into `ppm` and reads it back.
    std::optional<shots::Picture> grab(const WindowPlace& area,
                                       const std::filesystem::path& ppm) const;

  private:
    std::filesystem::path scratch_;
    std::unique_ptr<proc::Child> server_;
    std::string name_;
};

}  // namespace aircup::xtest
