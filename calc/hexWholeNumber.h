// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace wheelload {

// Hexadecimal digits of a whole number to the nearest double, ties to even, as
// std::from_chars with std::chars_format::hex reads them: result_out_of_range when the value
// rounds beyond the largest double, value then untouched. For the standard libraries whose
// from_chars reads only integers (textToDouble.h); fast_float, the stand-in there for decimal
// text, reads no hexadecimal. The digits must all be hexadecimal; there may be any number.
//
// The integer from_chars reads the first sixteen significant digits, 61 to 64 bits. Any later
// digit that is not zero goes into the lowest of those bits: a double keeps 53, so that bit is
// never the one rounding looks at first, and only turns an exact tie into "above". The
// conversion of that integer to double then rounds as the whole number's would, and each later
// digit scales it by 16, exactly.
inline std::errc hexWholeNumber(std::string_view digits, double& value) {
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string_view::npos) {
        value = 0;
        return {};
    }
    digits.remove_prefix(lead);
    constexpr std::size_t kHeadDigits = 16;
    const std::size_t taken = digits.size() < kHeadDigits ? digits.size() : kHeadDigits;
    std::uint64_t head = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + taken, head, 16);
    if (ec != std::errc{} || end != digits.data() + taken)
        return std::errc::invalid_argument;
    const std::string_view rest = digits.substr(taken);
    if (rest.find_first_not_of('0') != std::string_view::npos)
        head |= 1;
    // A head of at least 2^60 scaled by 16^241 is 2^1024 already: past that, the scale's
    // exponent need not even be formed.
    constexpr std::size_t kScaledDigitsBeyondRange = 241;
    if (rest.size() >= kScaledDigitsBeyondRange)
        return std::errc::result_out_of_range;
    const double result = std::ldexp(static_cast<double>(head), 4 * static_cast<int>(rest.size()));
    if (std::isinf(result))
        return std::errc::result_out_of_range;
    value = result;
    return {};
}

} // namespace wheelload
