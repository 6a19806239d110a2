// SPDX-License-Identifier: MIT
#pragma once

#include "hexWholeNumber.h"

#include <charconv>
#include <string_view>
#include <system_error>

// std::from_chars reads doubles where the standard library has it for floating point (libstdc++,
// MinGW's). Emscripten's libc++ has it only for integers: there fast_float's, the code
// libstdc++'s own comes from, reads decimal text the same way, correctly rounded, with the same
// result_out_of_range for values too large and too small, and no locale; hexadecimal whole
// numbers, which fast_float does not read, go to hexWholeNumber. Building with
// -DWHEELLOAD_FAST_FLOAT=1 takes that path anywhere, to test it against the C library.
#if !defined(WHEELLOAD_FAST_FLOAT)
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
#define WHEELLOAD_FAST_FLOAT 1
#endif
#endif
#if WHEELLOAD_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace wheelload {

// Decimal text, as std::chars_format::general reads it, to the nearest double; ec as
// std::from_chars gives it.
inline std::errc decimalToDouble(std::string_view text, double& value) {
#if WHEELLOAD_FAST_FLOAT
    return fast_float::from_chars(text.data(), text.data() + text.size(), value,
                                  fast_float::chars_format::general)
        .ec;
#else
    return std::from_chars(text.data(), text.data() + text.size(), value,
                           std::chars_format::general)
        .ec;
#endif
}

// Hexadecimal digits of a whole number to the nearest double; ec as std::from_chars gives it.
inline std::errc hexToDouble(std::string_view digits, double& value) {
#if WHEELLOAD_FAST_FLOAT
    return hexWholeNumber(digits, value);
#else
    return std::from_chars(digits.data(), digits.data() + digits.size(), value,
                           std::chars_format::hex)
        .ec;
#endif
}

} // namespace wheelload
