// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wheelload {

// A field's text with the place of its text cursor, in UTF-16 code units.
struct FieldText {
    std::u16string text;
    std::size_t cursor = 0;

    bool operator==(const FieldText&) const = default;
};

// What a one-line field keeps of its text after something was put in before the cursor (typed,
// pasted, dropped or set): exactly what the field then shows, so that the number read is the
// number seen.
// - Only the first line and, of a row, the first cell of what was put in stay, as in a native
//   single-line box: from the first line break or tab before the cursor on, up to the cursor,
//   the text is dropped. Pasted cells of a spreadsheet or lines of a PDF never merge into one
//   number. Past the cursor, a line break or tab ends the text.
// - Characters that show nothing are dropped wherever they stand: the C0 and C1 controls,
//   Unicode's format characters (the zero-width space and joiners, the soft hyphen, the bidi
//   marks, embeddings, overrides and isolates, the byte order mark) and the other default
//   ignorable code points (variation selectors, Hangul fillers, tags). Between "1" and "0" one
//   would show "10" and end the number at 1.
// Blanks of every width stay: they are visible gaps, and the reading skips them.
FieldText keptFieldText(std::u16string_view text, std::size_t cursor);

} // namespace wheelload
