// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>

namespace wheelload {

// The characters a field's reading skips wherever they stand: the ASCII space, tab and line
// feed, and the spaces of other widths that text copied from spreadsheets, PDFs and web pages
// carries in numbers ("10 000" with a no-break or a narrow no-break space, thin spaces in
// typeset tables), with the ideographic space of a Chinese input method. Each is drawn as a gap,
// so skipping them reads what the user sees. The Ogham space mark, although a space to Unicode,
// is drawn as a dash, and stays a character that ends the number.
inline constexpr std::array<char16_t, 18> kFieldBlanks{
    u' ',   u'\t',  u'\n',
    0x00A0,                                         // no-break space
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, // quads, en, em, three- and four-per-em
    0x2006, 0x2007, 0x2008, 0x2009, 0x200A,         // six-per-em, figure, punctuation, thin, hair
    0x202F,                                         // narrow no-break space
    0x205F,                                         // medium mathematical space
    0x3000,                                         // ideographic space
};

constexpr bool isFieldBlank(char16_t c) {
    return std::find(kFieldBlanks.begin(), kFieldBlanks.end(), c) != kFieldBlanks.end();
}

} // namespace wheelload
