// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"

namespace wheelload {

// The value kept for a quantity, from the number read from its field: weights in kilograms,
// lengths in metres, the wheel count whole; never negative. Throws NumericOverflow when the
// scaled weight leaves the double range.
double keptValue(Quantity quantity, double fieldNumber);

} // namespace wheelload
