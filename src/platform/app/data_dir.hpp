#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace aircup {

// The folder the game keeps its files in: `chosen`, or the per-user data folder when none is
// chosen. It is created when missing and must take a file; otherwise nullopt with the reason.
std::optional<std::filesystem::path> prepareDataDir(
    const std::optional<std::filesystem::path>& chosen, std::string* error);

}  // namespace aircup
