// SPDX-License-Identifier: MIT
#include "NumericOverflow.h"
#include "wheelLoads.h"

#include <gtest/gtest.h>

#include <limits>

namespace wheelload {
namespace {

// 10 t capacity, 20 t crane, 4 t trolley, 0.3 t gear, 22.5 m span, 1.5 m hook distance, 4 wheels.
WheelLoadInput workedExample() {
    // Weights are in kilograms here, as the formulas take them, in the order Q, Qz, Qc, Qd,
    // followed by L, d and n.
    return {10000, 20000, 4000, 300, 22.5, 1.5, 4};
}

TEST(ZeroGuard, RefusesAZeroSpanOrWheelCount) {
    const struct {
        double L, n;
        bool passes;
    } cases[] = {
        {22.5, 4, true}, {0, 4, false}, {22.5, 0, false}, {0, 0, false}, {1e-300, 1, true},
    };
    for (const auto& c : cases) {
        // The rows have no name, so the trace prints the two values that tell them apart.
        SCOPED_TRACE(testing::Message() << "L=" << c.L << " n=" << c.n);
        WheelLoadInput input = workedExample();
        input.L = c.L;
        input.n = c.n;
        // The guard compares with exact zero, so a span as small as 1e-300 passes.
        EXPECT_EQ(passesZeroGuard(input), c.passes);
    }
}

TEST(WheelLoads, MatchTheWorkedExampleBitForBit) {
    const WheelLoadResult r = computeWheelLoads(workedExample());
    EXPECT_EQ(r.PMmax, 10673.333333333332);
    EXPECT_EQ(r.PMmin, 4476.666666666667);
    EXPECT_EQ(r.PKmax, 6006.666666666667);
    // PKmin is a float: 4143.33349609375 is the single nearest to 4143.333..., and it converts to
    // double exactly for this comparison.
    EXPECT_EQ(r.PKmin, 4143.33349609375f);
}

TEST(WheelLoads, HookAtARailPutsTheWholeMovingLoadOnThatRail) {
    WheelLoadInput atFarRail = workedExample();
    atFarRail.d = 0;
    const WheelLoadResult far = computeWheelLoads(atFarRail);
    // With d = 0 the lever is zero and the moving load adds nothing. What remains is the crane
    // without its trolley on four wheels, (20000 - 4000) / 4 = 4000.
    EXPECT_EQ(far.PMmin, 4000.0);
    EXPECT_EQ(far.PKmin, 4000.0f);

    WheelLoadInput atNearRail = workedExample();
    // Now L - d is zero, so the two maximum loads fall to the same 4000.
    atNearRail.d = atNearRail.L;
    const WheelLoadResult near = computeWheelLoads(atNearRail);
    EXPECT_EQ(near.PMmax, 4000.0);
    EXPECT_EQ(near.PKmax, 4000.0);
}

TEST(WheelLoads, AreNegativeWhenTheHookLiesOutsideTheSpan) {
    WheelLoadInput input = workedExample();
    input.L = 1.5;
    input.d = 22.5;
    // (16000 / 4) + 14300 * (1.5 - 22.5) * 2 / (4 * 1.5) = 4000 - 100100
    EXPECT_EQ(computeWheelLoads(input).PMmax, -96100.0);
}

TEST(WheelLoads, PKminRoundsToTheNearestSingleUpToTheEdgeOfItsRange) {
    WheelLoadInput input{0, 0, 0, 0, 1, 0, 1}; // PKmin is then Qz exactly
    input.Qz = 0x1.fffffefp127;                // above FLT_MAX, below the half-way point
    EXPECT_EQ(computeWheelLoads(input).PKmin, std::numeric_limits<float>::max());
    input.Qz = 0x1.ffffffp127; // the half-way point rounds to infinity
    EXPECT_THROW(computeWheelLoads(input), NumericOverflow);
}

TEST(WheelLoads, OverflowWhenAnyStepLeavesTheRange) {
    const struct {
        const char* name;
        WheelLoadInput input;
    } cases[] = {
        {"moving load", {1e308, 0, 0, 1e308, 22.5, 1.5, 4}},
        {"moving load times lever", {1e305, 0, 0, 0, 1e306, 1.5, 4}},
        {"doubling", {1e300, 0, 0, 0, 1.5e8, 1, 4}},
        {"n times L, though the quotient would be finite", {1000, 0, 0, 0, 1e306, 1, 1e3}},
        {"PKmin beyond single precision", {0, 1e39, 0, 0, 22.5, 1.5, 1}},
    };
    // The steps overflow at different points. In the first row Q + Qd is already 2e308. In the
    // doubling row 1e300 * 1.5e8 = 1.5e308 still fits, but twice that does not. In the last row
    // 1e39 is a normal double and fails only when it is narrowed to a float, whose limit is about
    // 3.4e38.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(computeWheelLoads(c.input), NumericOverflow);
    }
}

} // namespace
} // namespace wheelload
