// SPDX-License-Identifier: MIT
#include "FieldTextFilter.h"

#include "keptFieldText.h"
#include "qtText.h"

#include <algorithm>

QValidator::State FieldTextFilter::validate(QString& input, int& position) const {
    const std::u16string_view text(reinterpret_cast<const char16_t*>(input.utf16()),
                                   static_cast<std::size_t>(input.size()));
    const auto cursor = static_cast<std::size_t>(std::max(position, 0));
    wheelload::FieldText kept = wheelload::keptFieldText(text, cursor);
    // The line edit keeps its undo history only for a text that comes back unchanged.
    if (kept.text != text) {
        input = toQString(kept.text);
        position = static_cast<int>(kept.cursor);
    }
    return Acceptable;
}
