// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <string_view>

// The library's texts are UTF-16 already; this only wraps them, one code unit for one QChar.
inline QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
