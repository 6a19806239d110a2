// SPDX-License-Identifier: MIT
#include "hexWholeNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace wheelload {
namespace {

// Checks hexWholeNumber, which turns hexadecimal digits into a double and returns a std::errc, in
// two ways. A table of chosen digits pins the rounding and the upper border of the double range.
// Where the library has floating-point std::from_chars, generated digits must give the same error
// and value from both. The output starts at -1, which unsigned digits cannot yield, so a value
// written on failure shows.
struct HexCase {
    const char* name;
    std::string digits;
    double expected; // NaN: out of range
};

TEST(HexWholeNumber, RoundsToNearestTiesToEvenAndTellsOverflow) {
    const double outOfRange = std::numeric_limits<double>::quiet_NaN();
    // The largest double has 53 one bits, an odd significand, so the tie just above it goes up to
    // 2^1024 and out of range. Thirteen F, a C and 242 zeros is that tie; thirteen F, a B and then
    // F to the end is one less and rounds down.
    const HexCase cases[] = {
        {"no digits", "", 0},
        {"zeros", "0000", 0},
        {"one", "1", 1},
        {"upper and lower case", "aBcD", 0xabcd},
        {"53 bits, exact", "1FFFFFFFFFFFFF", 0x1FFFFFFFFFFFFFp0},
        {"leading zeros do not count as bits", "0000000000000000001FFFFFFFFFFFFF",
         0x1FFFFFFFFFFFFFp0},
        {"2^53 + 1 ties down to even", "20000000000001", 0x1p53},
        {"2^53 + 3 ties up to even", "20000000000003", 0x20000000000004p0},
        {"2^53 + 1, shifted, still a tie", "200000000000010", 0x1p57},
        {"a tie within the first 64 bits", "10000000000000800", 0x1p64},
        {"a digit past the first 64 bits breaks the tie", "10000000000000801",
         0x1.0000000000001p64},
        {"a far digit past them breaks it too", "10000000000000800" + std::string(200, '0') + "1",
         0x1.0000000000001p64 * std::ldexp(1.0, 4 * 201)},
        {"largest double", "FFFFFFFFFFFFF8" + std::string(242, '0'),
         std::numeric_limits<double>::max()},
        {"just below the rounding to 2^1024", "FFFFFFFFFFFFFBFF" + std::string(240, 'F'),
         std::numeric_limits<double>::max()},
        {"rounding up to 2^1024", "FFFFFFFFFFFFFC" + std::string(242, '0'), outOfRange},
        {"2^1024", "1" + std::string(256, '0'), outOfRange},
        {"a megabyte of digits", std::string(1 << 20, 'F'), outOfRange},
    };
    for (const HexCase& c : cases) {
        double value = -1;
        const std::errc ec = hexWholeNumber(c.digits, value);
        // NaN is unequal to itself, so the marker is found with isnan, not with ==.
        if (std::isnan(c.expected)) {
            EXPECT_EQ(ec, std::errc::result_out_of_range) << c.name;
            EXPECT_EQ(value, -1) << c.name << ": the value is left as it was";
        } else {
            EXPECT_EQ(ec, std::errc{}) << c.name;
            EXPECT_EQ(value, c.expected) << c.name;
        }
    }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library reads hexadecimal, it is the model: the same value and the same
// error on generated digits, long runs of F and of 0 among them, where rounding carries or ties.
TEST(HexWholeNumber, AgreesWithTheStandardLibrary) {
    std::mt19937_64 generator(20270102);
    constexpr char kDigits[] = "0123456789abcdefF";
    for (int i = 0; i < 20000; ++i) {
        std::string digits;
        const std::size_t length = 1 + generator() % 300;
        while (digits.size() < length) {
            // Indexes 0 to 16 leave out the terminating NUL, and the second F doubles the odds of
            // that digit.
            const char digit = kDigits[generator() % 17];
            // One draw in four becomes a run of 1 to 40 equal digits. The last run may pass the
            // chosen length, up to 299 + 40 = 339 digits.
            const std::size_t run = generator() % 4 == 0 ? 1 + generator() % 40 : 1;
            digits.append(run, digit);
        }
        double expected = -1;
        double value = -1;
        const std::errc expectedEc = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                     expected, std::chars_format::hex)
                                         .ec;
        const std::errc ec = hexWholeNumber(digits, value);
        ASSERT_EQ(ec, expectedEc) << digits;
        ASSERT_EQ(value, expected) << digits;
    }
}
#endif

} // namespace
} // namespace wheelload
