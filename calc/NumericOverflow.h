// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace wheelload {

// A value left the range of the floating-point type that holds it, while a field was read or
// scaled or while a wheel load was computed. It ends the calculation run; only the window
// catches it, to tell the user. It has no other meaning.
class NumericOverflow : public std::overflow_error {
public:
    NumericOverflow() : std::overflow_error("numeric overflow") {}
};

} // namespace wheelload
