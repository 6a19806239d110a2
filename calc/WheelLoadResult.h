// SPDX-License-Identifier: MIT
#pragma once

namespace wheelload {

// The four characteristic wheel loads, in kilograms. PKmin alone is single precision: it is
// reported with 7 significant digits where the others show 15.
struct WheelLoadResult {
    double PMmax = 0; // crane fully loaded, largest
    double PMmin = 0; // crane fully loaded, smallest
    double PKmax = 0; // crane empty, largest
    float PKmin = 0;  // crane empty, smallest
};

} // namespace wheelload
