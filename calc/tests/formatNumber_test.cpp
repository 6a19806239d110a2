// SPDX-License-Identifier: MIT
#include "formatNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace wheelload {
namespace {

// Compares the text written for a number with an exact expected string, row by row, once for
// doubles and once for floats. The argument's type sets the precision: up to fifteen significant
// digits for a double, up to seven for a float. Negative zero loses its sign in both.
TEST(FormatNumber, WritesDoublesWithFifteenSignificantDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {10000, "10000"},
        {22.5, "22.5"},
        {0.5, "0.5"},
        {0, "0"},
        {-0.0, "0"},
        {-22.5, "-22.5"},
        {0.1 + 0.2, "0.3"},
        {10673.333333333332, "10673.3333333333"},
        {4476.666666666667, "4476.66666666667"},
        {6006.666666666667, "6006.66666666667"},
        {999999999999999, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {1234567890123456, "1.23456789012346E+15"},
        {-1e16, "-1E+16"},
        {0.001, "0.001"},
        {0.00123, "0.00123"},
        {1e-5, "1E-05"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Rounding to fifteen digits comes before the choice of notation: 999999999999999 stays
        // plain, while 999999999999999.9 rounds up to a sixteen-digit number and so becomes 1E+15.
        EXPECT_EQ(formatNumber(c.value), c.expected);
    }
}

TEST(FormatNumber, WritesSinglesWithSevenSignificantDigits) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {4143.33349609375f, "4143.333"},
        {4000.0f, "4000"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-1.5f, "-1.5"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {1e-5f, "1E-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The value has to stay a float here. As a double, 4143.33349609375 fits in fifteen digits
        // and would not be shortened to 4143.333.
        EXPECT_EQ(formatNumber(c.value), c.expected);
    }
}

} // namespace
} // namespace wheelload
