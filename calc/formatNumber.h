// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wheelload {

// A value as the report writes it: at most 15 significant digits for a double and 7 for a
// single, trailing zeros and a bare point dropped, "." as the point whatever the user's
// regional settings, no separators, "-" before a negative value, zero as "0". Magnitudes that
// need more integer digits than that, or are very small, take the exponent form 1.5E+16 or
// 1E-05 (capital E, a sign, at least two digits). The result is ASCII.
std::string formatNumber(double value);
std::string formatNumber(float value);

} // namespace wheelload
