#pragma once

#include <cstddef>
#include <string>

#include "platform/sdl/sdl_handles.hpp"

namespace aircup::sdl {

// A font file's bytes, mapped once and shared by every size opened from it. A face opened from
// the file itself seeks and reads it for each table and each glyph it loads, which in the
// browser is a trip through JavaScript every time; from memory it is a copy.
class FontFile {
  public:
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // The face at `pointSize`, read from these bytes (which outlive it only while this does);
    // null if the file could not be mapped or is no font, with the reason in TTF_GetError.
    TTF_Font* open(int pointSize) const;

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    std::string error_;
};

}  // namespace aircup::sdl
