#pragma once

#include <filesystem>
#include <optional>

#include "platform/sdl/sdl_platform.hpp"

namespace aircup {

// The window's size, place and full-screen state between runs, in a file of its own in the data
// folder (the game's own file holds only what the game itself keeps).
inline constexpr const char* kWindowFile = "window.ini";

// nullopt when nothing was remembered, or not all of it.
std::optional<WindowPlace> readWindowPlace(const std::filesystem::path& dataDir);
// False when the file could not be written.
bool writeWindowPlace(const std::filesystem::path& dataDir, const WindowPlace& place);

}  // namespace aircup
