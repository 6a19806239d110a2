// SPDX-License-Identifier: MIT
#include "formatNumber.h"

#include <charconv>

namespace wheelload {
namespace {

// The general format of to_chars is printf's %g, correctly rounded and locale-free; only its
// exponent letter differs from what the report writes.
template <typename Number> std::string formatGeneral(Number value, int significantDigits) {
    if (value == 0) // also catches -0, which would otherwise be written "-0"
        return "0";
    char buffer[64];
    // The buffer holds the longest text either precision can give, so the call cannot fail.
    const std::to_chars_result written = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    std::string text(buffer, written.ptr);
    if (const auto e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text;
}

} // namespace

std::string formatNumber(double value) {
    return formatGeneral(value, 15);
}
std::string formatNumber(float value) {
    return formatGeneral(value, 7);
}

} // namespace wheelload
