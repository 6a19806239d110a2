// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <ranges>

namespace wheelload {

// True when row i of the table is the row of the enumerator whose value is i, for every row:
// the condition for indexing the table by that enum. Meant for static_assert beside the table,
// so that a row out of place fails the build.
template <std::ranges::forward_range Rows, typename Key>
constexpr bool isIndexedBy(const Rows& rows, Key key) {
    std::size_t index = 0;
    for (const auto& row : rows) {
        if (static_cast<std::size_t>(std::invoke(key, row)) != index)
            return false;
        ++index;
    }
    return true;
}

} // namespace wheelload
