#pragma once

#include <filesystem>
#include <string>

#include "engine/pixmap.hpp"

namespace aircup::tools {

// Writes the pixmap as an 8-bit RGBA PNG. False, with `error` set, when the file cannot be written.
bool writePng(const Pixmap& image, const std::filesystem::path& file, std::string* error);

}  // namespace aircup::tools
