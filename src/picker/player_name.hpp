#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace aircup {

inline constexpr std::size_t kPlayerNameLength = 12;

// The first `count` characters of a UTF-8 text. A character is a whole code point, so the cut
// never falls inside a multi-byte sequence.
inline std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && seen++ == count) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

}  // namespace aircup
