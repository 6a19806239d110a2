// SPDX-License-Identifier: MIT
#include "NumericOverflow.h"
#include "keptValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wheelload {
namespace {

// Checks how a typed number becomes the value a calculation works with. Weights are multiplied by
// 1000, lengths stay as typed, counts are rounded down, and the sign is dropped in each case. For
// a count the rounding comes first, so -4.5 goes to -5 and is kept as 5, not 4.
TEST(KeptValue, ScalesWeightsAndTakesMagnitudes) {
    const struct {
        const char* name;
        Quantity quantity;
        double number;
        double expected;
    } cases[] = {
        {"zero weight", Quantity::Q, 0, 0},
        {"negative weight", Quantity::Q, -3, 3000},
        {"total weight", Quantity::Qz, 20, 20000},
        {"trolley", Quantity::Qc, 4.5, 4500},
        {"preset 0.3 t is exactly 300 kg", Quantity::Qd, 0.3, 300},
        {"span kept as typed", Quantity::L, 22.5, 22.5},
        {"negative span", Quantity::L, -12, 12},
        {"span of 1e306 is valid", Quantity::L, 1e306, 1e306},
        {"distance", Quantity::d, -0.5, 0.5},
        {"count rounds down", Quantity::n, 4.9, 4},
        {"count below one", Quantity::n, 0.9, 0},
        {"count of one half", Quantity::n, 0.5, 0},
        {"negative count rounds toward minus infinity", Quantity::n, -4.5, 5},
        {"small negative count", Quantity::n, -0.5, 1},
        {"whole negative count", Quantity::n, -6, 6},
        {"negative zero count", Quantity::n, -0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double kept = keptValue(c.quantity, c.number);
        EXPECT_EQ(kept, c.expected);
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so only the sign bit shows that a negative zero
        // was turned positive.
        EXPECT_FALSE(std::signbit(kept));
    }
}

TEST(KeptValue, OverflowsWhenTheScaledWeightLeavesTheDoubleRange) {
    for (const Quantity q : {Quantity::Q, Quantity::Qz, Quantity::Qc, Quantity::Qd}) {
        SCOPED_TRACE(static_cast<int>(q));
        // 1e306 is a valid double, but times 1000 it is 1e309, past the limit of about 1.8e308.
        // 1e305 becomes 1e308 and still fits.
        EXPECT_THROW(keptValue(q, 1e306), NumericOverflow);
        EXPECT_THROW(keptValue(q, -1e306), NumericOverflow);
        EXPECT_NO_THROW(keptValue(q, 1e305));
    }
}

} // namespace
} // namespace wheelload
