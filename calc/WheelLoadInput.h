// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"
#include "enumIndexed.h"

#include <cstddef>
#include <iterator>

namespace wheelload {

// The seven quantities of one calculation, as kept after reading: Q, Qz, Qc, Qd in kilograms,
// L and d in metres, n a non-negative whole number held as a double. Lives for one run only.
struct WheelLoadInput {
    double Q = 0;
    double Qz = 0;
    double Qc = 0;
    double Qd = 0;
    double L = 0;
    double d = 0;
    double n = 0;

    double& operator[](Quantity quantity);
};

// Which member holds which quantity; indexed by Quantity.
struct WheelLoadInputMember {
    Quantity quantity;
    double WheelLoadInput::*member;
};
inline constexpr WheelLoadInputMember kWheelLoadInputMembers[]{
    {Quantity::Q, &WheelLoadInput::Q},   {Quantity::Qz, &WheelLoadInput::Qz},
    {Quantity::Qc, &WheelLoadInput::Qc}, {Quantity::Qd, &WheelLoadInput::Qd},
    {Quantity::L, &WheelLoadInput::L},   {Quantity::d, &WheelLoadInput::d},
    {Quantity::n, &WheelLoadInput::n},
};
static_assert(isIndexedBy(kWheelLoadInputMembers, &WheelLoadInputMember::quantity));
static_assert(std::size(kWheelLoadInputMembers) == kAllQuantities.size());

inline double& WheelLoadInput::operator[](Quantity quantity) {
    return this->*kWheelLoadInputMembers[static_cast<std::size_t>(quantity)].member;
}

} // namespace wheelload
