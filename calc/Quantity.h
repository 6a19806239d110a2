// SPDX-License-Identifier: MIT
#pragma once

#include "enumIndexed.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace wheelload {

// The seven crane quantities, in the one order in which they are read, echoed and listed.
enum class Quantity { Q, Qz, Qc, Qd, L, d, n };

inline constexpr std::array kAllQuantities{
    Quantity::Q, Quantity::Qz, Quantity::Qc, Quantity::Qd, Quantity::L, Quantity::d, Quantity::n,
};
static_assert(isIndexedBy(kAllQuantities, std::identity{}));

// How many quantities there are: the size of every array indexed by Quantity.
inline constexpr std::size_t kQuantityCount = kAllQuantities.size();

// How a field's number becomes the value kept for the calculation.
enum class Reading {
    TonnesToKilograms, // weights are typed in tonnes and kept in kilograms
    Metres,            // lengths are kept as typed
    WholeCount,        // the wheel count is rounded down before its magnitude is taken
};

// Everything the program knows about one quantity, as data: how it is read, how its report
// line is labelled, and the typical values its field offers. Texts are UTF-16, as shown.
struct QuantityInfo {
    Quantity quantity;
    Reading reading;
    std::u16string_view reportLabel; // ends in the full-width "＝"
    std::u16string_view unitSuffix;  // " kg", " m" or nothing
    std::span<const std::u16string_view> presets;
};

const QuantityInfo& quantityInfo(Quantity quantity);

} // namespace wheelload
