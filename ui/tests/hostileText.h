// SPDX-License-Identifier: MIT
#pragma once

// Text that is hard on text handling, as the window's tests hand it to the fields and the report.
// Built from code points, so that the source shows exactly which characters are meant.

#include <QString>

#include <initializer_list>

inline QString fromCodePoints(std::initializer_list<char32_t> codePoints) {
    return QString::fromUcs4(codePoints.begin(), static_cast<qsizetype>(codePoints.size()));
}

// The piece repeated to exactly `length` code units. Cutting may leave half a surrogate pair at
// the end: that too is text a field can be handed.
inline QString repeatedTo(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

// Marks that attach to whatever stands before them, a digit included, stacked deep.
inline QString combiningMarks() {
    return fromCodePoints({0x0301, 0x0308, 0x20DD, 0x0336, 0x0300, 0x0302, 0x0303, 0x0304, 0x0305,
                           0x0306, 0x0307, 0x0309, 0x030A, 0x030B, 0x030C, 0x0327});
}
