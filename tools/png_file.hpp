#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/pixmap.hpp"

namespace aircup::tools {

// The pixmap as the bytes of an 8-bit RGBA PNG file; empty if it cannot be compressed.
std::vector<std::uint8_t> encodePng(const Pixmap& image);
// False, with `error` set, when the file cannot be written.
bool writeFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file,
               std::string* error);
// Writes the pixmap as an 8-bit RGBA PNG. False, with `error` set, when the file cannot be written.
bool writePng(const Pixmap& image, const std::filesystem::path& file, std::string* error);

}  // namespace aircup::tools
