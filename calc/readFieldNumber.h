// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace wheelload {

// The number at the start of a field's text, as the nearest double.
//
// Blanks (kFieldBlanks: space, tab, line feed and the spaces of other widths) are ignored
// wherever they stand, the full-width forms an input method produces read as their ASCII
// counterparts, and reading stops at the first character that cannot continue the number. Text without a number reads as 0.
// Accepts a decimal number with optional sign, point and E exponent, or a radix literal
// "&H..." (hexadecimal) or "&O..." (octal). Runs in time linear in the text's length.
// Throws NumericOverflow when the magnitude exceeds the double range; a magnitude below the
// smallest double reads as the nearest double.
double readFieldNumber(std::u16string_view text);

} // namespace wheelload
