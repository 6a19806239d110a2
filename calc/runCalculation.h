// SPDX-License-Identifier: MIT
#pragma once

#include "CalculationWindow.h"

namespace wheelload {

// How a run that did not throw ended.
enum class RunEnd {
    Finished, // the four wheel loads are in the report
    Warned,   // a zero span or wheel count stopped it, after the warning was shown
};

// One press of Calculate: reads the seven fields in order, echoing each kept value into the
// report before the next field is read, then either warns about a zero span or wheel count, or
// appends the four wheel loads with their formulas. Replaces whatever the report held.
// Throws NumericOverflow from the field or formula that overflowed; the report then keeps the
// lines written before it.
[[nodiscard]] RunEnd runCalculation(CalculationWindow& window);

} // namespace wheelload
