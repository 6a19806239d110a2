// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace wheelload {

// Hexadecimal digits of a whole number to the nearest double, ties to even, as
// std::from_chars with std::chars_format::hex reads them: result_out_of_range when the value
// rounds beyond the largest double, value then untouched. For the standard libraries without a
// floating-point from_chars (textToDouble.h), whose stand-in, fast_float, reads no hexadecimal.
// The digits must all be hexadecimal; there may be any number of them.
inline std::errc hexWholeNumber(std::string_view digits, double& value) {
    auto digitValue = [](char c) -> std::uint64_t {
        if (c >= '0' && c <= '9')
            return static_cast<std::uint64_t>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<std::uint64_t>(c - 'a' + 10);
        return static_cast<std::uint64_t>(c - 'A' + 10);
    };
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string_view::npos) {
        value = 0;
        return {};
    }
    digits.remove_prefix(lead);
    // The first sixteen digits fill at most 64 bits; beyond them, only whether any is not zero
    // counts, and only to break a tie.
    const std::size_t taken = digits.size() < 16 ? digits.size() : 16;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < taken; ++i)
        bits = (bits << 4) | digitValue(digits[i]);
    const std::string_view rest = digits.substr(taken);
    const bool sticky = rest.find_first_not_of('0') != std::string_view::npos;
    // The value is bits * 16^rest.size(), and a double holds 53 significant bits.
    const int width = static_cast<int>(std::bit_width(bits));
    if (width + 4.0 * static_cast<double>(rest.size()) > 1024)
        return std::errc::result_out_of_range;
    int shift = width > 53 ? width - 53 : 0;
    std::uint64_t kept = bits >> shift;
    if (shift > 0) {
        const std::uint64_t dropped = bits & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (dropped > half || (dropped == half && (sticky || (kept & 1) != 0)))
            ++kept; // 2^53 at most, still exact
    }
    const double result =
        std::ldexp(static_cast<double>(kept), shift + 4 * static_cast<int>(rest.size()));
    if (std::isinf(result))
        return std::errc::result_out_of_range;
    value = result;
    return {};
}

} // namespace wheelload
