// SPDX-License-Identifier: MIT
#include "keptFieldText.h"

#include <algorithm>
#include <array>

namespace wheelload {
namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Controls, format characters (general category Cf) and default ignorable code points, merged
// into ranges in code point order.
constexpr std::array<CodePointRange, 27> kInvisible{{
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
}};

bool isInvisible(char32_t c) {
    const auto within = [c](const CodePointRange& range) {
        return c >= range.first && c <= range.last;
    };
    return std::any_of(kInvisible.begin(), kInvisible.end(), within);
}

// The mandatory line breaks of Unicode's line breaking rules, and the tab between cells.
bool endsLineOrCell(char16_t c) {
    switch (c) {
    case u'\t':
    case u'\n':
    case 0x000B: // line tabulation
    case 0x000C: // form feed
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string_view firstLineOrCell(std::u16string_view text) {
    const auto end = std::find_if(text.begin(), text.end(), endsLineOrCell);
    return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

} // namespace

FieldText keptFieldText(std::u16string_view text, std::size_t cursor) {
    cursor = std::min(cursor, text.size());
    // The text before the first break, then what stood after the cursor.
    std::u16string cut;
    std::size_t cutCursor = cursor;
    const std::u16string_view before = firstLineOrCell(text.substr(0, cursor));
    if (before.size() < cursor) {
        cut.assign(before);
        cutCursor = before.size();
    } else {
        cut.assign(text.substr(0, cursor));
    }
    cut.append(firstLineOrCell(text.substr(cursor)));

    FieldText kept;
    kept.text.reserve(cut.size());
    kept.cursor = cutCursor;
    for (std::size_t i = 0; i < cut.size();) {
        char32_t c = cut[i];
        std::size_t units = 1;
        if (isHighSurrogate(cut[i]) && i + 1 < cut.size() && isLowSurrogate(cut[i + 1])) {
            c = 0x10000 + ((static_cast<char32_t>(cut[i]) - 0xD800) << 10) +
                (static_cast<char32_t>(cut[i + 1]) - 0xDC00);
            units = 2;
        }
        if (isInvisible(c)) {
            if (i < cutCursor)
                kept.cursor -= std::min(units, cutCursor - i);
        } else {
            kept.text.append(cut, i, units);
        }
        i += units;
    }
    return kept;
}

} // namespace wheelload
