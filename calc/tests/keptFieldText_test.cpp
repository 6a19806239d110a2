// SPDX-License-Identifier: MIT
#include "fieldBlanks.h"
#include "keptFieldText.h"
#include "readFieldNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace wheelload {
namespace {

// The field before an insertion, split at the cursor, and what was inserted there.
struct InsertCase {
    const char* name;
    std::u16string_view before;
    // The cursor stands right after this text when the field is filtered, as it does after typing
    // or pasting.
    std::u16string_view inserted;
    std::u16string_view after;
    std::u16string_view keptText;
    // Counted in UTF-16 code units, so an emoji pair that stays moves the cursor by 2.
    std::size_t keptCursor;
};

TEST(KeptFieldText, KeepsWhatTheFieldShowsOfAnInsertion) {
    // Two rules meet in these rows. From the first line break or tab up to the cursor the text is
    // dropped, while what follows the cursor stays: "ab", "12\n34" and "cd" give "ab12cd" with the
    // cursor at 4. Characters that draw nothing are dropped one by one, and each one before the
    // cursor pulls it back: with U+200B, "1" and U+200B before the cursor, it goes from 3 to 1.
    // The row with NUL passes its length, 5, since a view built from the bare literal would end at
    // the NUL.
    const InsertCase cases[] = {
        {"a plain number", u"", u"12.5", u"", u"12.5", 4},
        {"typed between digits", u"1", u"0", u"5", u"105", 2},
        {"blanks stay", u"", u" 1 0", u"", u" 1 0", 4},
        {"spaces of other widths stay", u"", u"10\u00a0000\u202f0\u3000", u"", u"10\u00a0000\u202f0\u3000", 9},
        {"a column of cells keeps its first", u"", u"12\n34", u"", u"12", 2},
        {"Windows line ends", u"", u"12\r\n34\r\n", u"", u"12", 2},
        {"a spreadsheet cell's trailing line end", u"", u"25.5\n", u"", u"25.5", 4},
        {"a row of cells keeps its first", u"", u"12\t34", u"", u"12", 2},
        {"a block of cells keeps its top left", u"", u"12\t34\n56\t78", u"", u"12", 2},
        {"a cell's line kept around the cursor", u"ab", u"12\n34", u"cd", u"ab12cd", 4},
        {"a paste starting with a line break keeps nothing of it", u"7", u"\n12", u"", u"7", 1},
        {"Unicode's line and paragraph separators", u"", u"1\u20282\u20293", u"", u"1", 1},
        {"next line, vertical tab and form feed", u"", u"4\u00855\u000b6\f7", u"", u"4", 1},
        {"many lines", u"", u"12.5\n12.5\n12.5\n", u"", u"12.5", 4},
        {"zero-width space between digits", u"", u"1\u200b0", u"", u"10", 2},
        {"soft hyphen", u"", u"1\u00ad0", u"", u"10", 2},
        {"word joiner and zero-width joiners", u"", u"1\u2060\u200c\u200d0", u"", u"10", 2},
        {"left-to-right mark", u"", u"1\u200e0", u"", u"10", 2},
        {"right-to-left override", u"", u"\u202e01", u"", u"01", 2},
        {"isolates", u"", u"\u20661\u20690", u"", u"10", 2},
        {"byte order mark", u"", u"\ufeff25", u"", u"25", 2},
        {"NUL and other C0 controls", u"", std::u16string_view(u"1\0\x01\x1b" u"0", 5), u"", u"10", 2},
        {"delete and C1 controls", u"", u"1\u007f\u0080\u009f0", u"", u"10", 2},
        {"variation selector", u"", u"1\ufe0f0", u"", u"10", 2},
        {"a tag character, a surrogate pair", u"", u"1\U000E0031" u"0", u"", u"10", 2},
        {"invisible characters before the cursor move it", u"\u200b1", u"\u200b", u"2", u"12", 1},
        {"visible letters and digits of other scripts stay", u"", u"\u0663\u05d0", u"", u"\u0663\u05d0", 2},
        {"an emoji pair stays", u"", u"\U0001F600", u"", u"\U0001F600", 2},
        {"a lone surrogate, drawn as a box, stays", u"", u"7\xd800", u"", u"7\xd800", 2},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = std::u16string(c.before) + std::u16string(c.inserted) +
                                    std::u16string(c.after);
        // Only the joined text and the cursor are passed, so the function cannot tell the inserted
        // part from what stood before it.
        const FieldText kept = keptFieldText(text, c.before.size() + c.inserted.size());
        EXPECT_EQ(kept.text, c.keptText);
        EXPECT_EQ(kept.cursor, c.keptCursor);
        // Kept once, nothing more goes.
        EXPECT_EQ(keptFieldText(kept.text, kept.cursor), kept);
    }
}

// With the cursor at the end, the text after the first break goes. A cursor past the end, 99 in a
// text of 5 units, counts as one at the end.
TEST(KeptFieldText, TextSetWholeKeepsItsFirstLine) {
    EXPECT_EQ(keptFieldText(u"12\n34", 5), (FieldText{u"12", 2}));
    EXPECT_EQ(keptFieldText(u"12\n34", 99), (FieldText{u"12", 2}));
    // A break past the cursor, where the field held one already, ends the text there.
    EXPECT_EQ(keptFieldText(u"12\n34", 1), (FieldText{u"12", 1}));
}

// What was once hidden now reads as it shows: each row's kept text reads as the number the
// user sees, where the raw text read otherwise.
TEST(KeptFieldText, WhatIsKeptReadsAsItShows) {
    // The two numbers differ for two reasons. Tab and line feed are blanks to readFieldNumber, so
    // "12\n34" runs together as 1234, and a zero-width space stops it, so the raw text gives 1
    // where the user sees 10. The no-break space row is the control: it is kept and skipped, so
    // both readings are 10000.
    const struct {
        const char* name;
        std::u16string_view inserted;
        double readRaw;
        double readKept;
    } cases[] = {
        {"a column of two cells", u"12\n34", 1234, 12},
        {"a row of two cells", u"12\t34", 1234, 12},
        {"zero-width space", u"1\u200b0", 1, 10},
        {"right-to-left override", u"\u202e01", 0, 1},
        {"no-break space in a grouped number", u"10\u00a0000", 10000, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readFieldNumber(c.inserted), c.readRaw);
        EXPECT_EQ(readFieldNumber(keptFieldText(c.inserted, c.inserted.size()).text), c.readKept);
    }
}

// Every blank the reading skips is kept by the field, so that a blank shown is a blank read.
TEST(KeptFieldText, KeepsEveryBlankButThoseThatBreakALine) {
    for (const char16_t blank : kFieldBlanks) {
        // Traced as a number because the blanks look alike, or like nothing, in a failure message.
        SCOPED_TRACE(static_cast<int>(blank));
        const std::u16string text = std::u16string(u"1") + blank + u"0";
        const bool breaks = blank == u'\t' || blank == u'\n';
        // The cursor, 3, is the end of the text, so a breaking blank takes the 0 after it along
        // and leaves "1". For the other blanks the text must come back unchanged.
        EXPECT_EQ(keptFieldText(text, 3).text, breaks ? u"1" : text);
    }
}

} // namespace
} // namespace wheelload
