#pragma once

// Included first in every C++ file of the browser build. Emscripten's C++ library has
// <charconv> for whole numbers only; the game reads and writes doubles with it (the store, the
// command line, scripts), so the browser build gets these two from the C library, held to the
// standard's rules: no leading blanks or '+', no hex, the shortest text that reads back exactly.

#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const string text(first, last);
    if (text.empty() || isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return {first, errc::invalid_argument};
    // strtod would read "0x10" as hex; the general format stops after the "0".
    const size_t lead = text[0] == '-' ? 1 : 0;
    if (text.size() > lead + 1 && text[lead] == '0' &&
        (text[lead + 1] == 'x' || text[lead + 1] == 'X')) {
        value = lead ? -0.0 : 0.0;
        return {first + lead + 1, errc{}};
    }
    errno = 0;
    char* end = nullptr;
    const double v = strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (end == text.c_str()) return {first, errc::invalid_argument};
    if (errno == ERANGE && (isinf(v) || v == 0)) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc{}};
}

// The fewest significant digits that read back exactly, written fixed or with an exponent,
// whichever is shorter (fixed on a tie), as the standard's shortest form does.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char sci[40], fixed[400];
    int digits = 1;
    for (; digits < 17; ++digits) {
        snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        if (!isfinite(value) || strtod(sci, nullptr) == value) break;
    }
    int n = snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
    const char* text = sci;
    if (isfinite(value)) {
        const char* e = strchr(sci, 'e');
        const int exponent = e ? atoi(e + 1) : 0;
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        const int m = snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
        if (m > 0 && m <= n) {
            text = fixed;
            n = m;
        }
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i)
        first[i] = text[i];
    return {first + n, errc{}};
}

}  // namespace std

#endif
