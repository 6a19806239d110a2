// SPDX-License-Identifier: MIT
#include "NumericOverflow.h"
#include "readFieldNumber.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace wheelload {
namespace {

// Pins how readFieldNumber reads a number from the start of a field's text: which characters are
// blanks, signs, points, exponents and radix prefixes, and where reading stops. Text without a
// number at its start gives 0, and trailing text is ignored, so neither counts as an error. A
// result beyond the double range raises NumericOverflow, while one too small for a double becomes
// 0 or the smallest subnormal. Three tests cover the values, the overflow border and the running
// time on very long text. The tables of the first two hold views, so strings built at run time
// need names that outlive the table.
struct ReadCase {
    const char* name;
    std::u16string_view text;
    double expected;
};

TEST(ReadFieldNumber, ReadsTheNumberAtTheStartOfTheText) {
    // (2^53 - 1) * 2^971: 53 one bits shifted by 3, then 242 zero digits of 4 bits.
    const std::u16string largestDoubleInHex = u"&HFFFFFFFFFFFFF8" + std::u16string(242, u'0');
    // Several rows differ by one character to show where a rule ends. In "1e+" the exponent has no
    // digits, so the number is the 1 before it; in "1d2" the letter stops the reading at 1. A
    // radix prefix must come first and be followed by a digit of its radix: "&O8", "&H" and
    // "-&H10" give 0. Hexadecimal and octal values are unsigned and not cut to a word size, so
    // "&H8000" is 32768 and not -32768.
    const ReadCase cases[] = {
        {"empty", u"", 0},
        {"plain integer", u"12", 12},
        {"leading zeros", u"000123", 123},
        {"blanks before, inside and after", u" 1 2 ", 12},
        {"tab and line feed are blanks", u"\t1\n2", 12},
        {"carriage return is not a blank", u"1\r2", 1},
        {"no-break space is a blank", u"10\u00a0000", 10000},
        {"narrow no-break space is a blank", u"10\u202f000", 10000},
        {"thin and figure spaces are blanks", u"1\u20092\u20073", 123},
        {"en and em spaces are blanks", u"\u20021\u20032", 12},
        {"medium mathematical space is a blank", u"1\u205f2", 12},
        {"Ogham space mark, drawn as a dash, is not a blank", u"1\u16802", 1},
        {"zero-width space is not a blank", u"1\u200b2", 1},
        {"plus sign", u"+5", 5},
        {"minus sign", u"-3", -3},
        {"blank after the sign", u"- 3", -3},
        {"two signs", u"--3", 0},
        {"sign alone", u"-", 0},
        {"point with no leading digit", u".5", 0.5},
        {"point with no trailing digit", u"5.", 5},
        {"negative fraction", u"-.5", -0.5},
        {"point alone", u".", 0},
        {"exponent", u"1e2", 100},
        {"capital exponent with sign", u"1E+2", 100},
        {"negative exponent", u"1.5e-2", 0.015},
        {"exponent with blanks", u"1 e 2", 100},
        {"exponent letter without digits", u"1e", 1},
        {"exponent sign without digits", u"1e+", 1},
        {"D is no exponent letter", u"1d2", 1},
        {"zero with huge exponent", u"0e999999", 0},
        {"hexadecimal", u"&H10", 16},
        {"hexadecimal, lower case", u"&hff", 255},
        {"hexadecimal with top bit of 16 bits", u"&H8000", 32768},
        {"hexadecimal with top bit of 32 bits", u"&HFFFFFFFF", 4294967295.0},
        {"hexadecimal wider than 64 bits rounds", u"&H10000000000000001", 0x1p64},
        {"octal", u"&O17", 15},
        {"octal, lower case", u"&o777", 511},
        {"octal of odd width", u"&O12345670", 2739128},
        {"octal wider than 64 bits rounds", u"&O2000000000000000000001", 0x1p64},
        {"hexadecimal stops at a point", u"&HFF.5", 255},
        {"lone ampersand", u"&", 0},
        {"radix prefix without digits", u"&H", 0},
        {"octal prefix without digits", u"&O8", 0},
        {"unknown radix letter", u"&X1", 0},
        {"sign before radix prefix", u"-&H10", 0},
        {"letter stops the number", u"2t", 2},
        {"comma stops the number", u"1,5", 1},
        {"second point stops the number", u"3.5.1", 3.5},
        {"unit after a blank", u"12 m", 12},
        {"no number at the start", u"t2", 0},
        {"C hexadecimal is not a radix literal", u"0x10", 0},
        {"full-width digits and point", u"１２．５", 12.5},
        {"full-width minus", u"－３", -3},
        {"full-width exponent", u"１ｅ２", 100},
        {"full-width radix literal", u"＆Ｈ１０", 16},
        {"ideographic full stop is the point", u"22。5", 22.5},
        {"ideographic full stop before the digits", u"。5", 0.5},
        {"second ideographic full stop stops the number", u"3。5。1", 3.5},
        {"ideographic full stop after a point stops the number", u"3.5。1", 3.5},
        {"ideographic spaces are blanks", u"\u30001\u30002", 12},
        {"full-width comma stops the number", u"1，5", 1},
        {"digits of another script stop the number", u"\u0663", 0},
        {"lone surrogate stops the number",
         u"7\xd800"
         u"8",
         7},
        {"largest double", u"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"just below the overflow boundary", u"1.7976931348623158e308",
         std::numeric_limits<double>::max()},
        {"largest double in hexadecimal", largestDoubleInHex, std::numeric_limits<double>::max()},
        {"smallest subnormal", u"4.9406564584124654e-324",
         std::numeric_limits<double>::denorm_min()},
        {"rounds up to the smallest subnormal", u"3e-324",
         std::numeric_limits<double>::denorm_min()},
        {"rounds down to zero", u"2e-324", 0},
        {"far below the smallest double", u"1e-99999999999999999999999", 0},
        {"zero with far negative exponent", u"0.000e-99999999999999999999", 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An exception leaving the loop would end the test at this row. Caught here, it fails the
        // row and the remaining rows still run.
        try {
            // The comparison is exact, so decimals must round to the same double as the compiler's
            // literal. Zero is the exception: -0.0 equals 0, so the sign of a zero is not checked.
            EXPECT_EQ(readFieldNumber(c.text), c.expected);
        } catch (const NumericOverflow&) {
            ADD_FAILURE() << "unexpected overflow";
        }
    }
}

TEST(ReadFieldNumber, RaisesOverflowBeyondTheDoubleRange) {
    // 256 digits of F are 2^1024 - 1. The nearest value with 53 significant bits is 2^1024, so
    // this overflows by rounding alone.
    const std::u16string hex256Fs = u"&H" + std::u16string(256, u'F');
    // Each octal digit is 3 bits, so 1 and 342 zeros is 2^(3 * 342) = 2^1026.
    const std::u16string octal2To1026 = u"&O1" + std::u16string(342, u'0');
    // The border lies half a step above the largest double, near 1.79769313486231581e308. So
    // 1.7976931348623158e308 still reads as the largest double in the test above, and
    // 1.7976931348623159e308 has to throw.
    const struct {
        const char* name;
        std::u16string_view text;
    } cases[] = {
        {"just above the overflow boundary", u"1.7976931348623159e308"},
        {"1e309", u"1e309"},
        {"negative", u"-1e309"},
        {"after blanks and full-width digits", u" １e３０９"},
        {"huge exponent", u"1e99999999999999999999"},
        {"hexadecimal rounding up to 2^1024", hex256Fs},
        {"octal 2^1026", octal2To1026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Infinity must not come back as a value: the exception is the only sign of overflow the
        // caller gets.
        EXPECT_THROW(readFieldNumber(c.text), NumericOverflow);
    }
}

TEST(ReadFieldNumber, ReadsAMegabyteInLinearTime) {
    // 8 * 2^20 = 8388608 code units, or 16 MiB of text in each long string.
    constexpr std::size_t kSize = 8 << 20;
    const struct {
        const char* name;
        // Owned here, not viewed as in the tables above, because the long strings are built inside
        // the initializer and would be gone once it ends.
        std::u16string text;
        double expected;
    } cases[] = {
        {"blanks, then a digit", std::u16string(kSize, u' ') + u"7", 7},
        {"leading zeros", std::u16string(kSize, u'0') + u"5", 5},
        {"fraction digits", u"0." + std::u16string(kSize, u'3'), 1.0 / 3},
        {"tiny", u"0." + std::u16string(kSize, u'0') + u"1", 0},
        {"octal zeros", u"&O" + std::u16string(kSize, u'0') + u"7", 7},
        {"text after the number", u"9" + std::u16string(kSize, u'x'), 9},
    };
    // Started after the table is filled, so building its strings is not timed. The steady clock is
    // used because it does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The long runs must change neither the value nor the error. The threes round to the same
        // double as 1.0 / 3, and a 1 behind more than 8 million zeros falls to 0 without an
        // exception.
        EXPECT_EQ(readFieldNumber(c.text), c.expected);
    }
    // A whole number of over 8 million digits is far past the range, so here the long input has to
    // end in the exception.
    EXPECT_THROW(readFieldNumber(std::u16string(kSize, u'1')), NumericOverflow);
    // A quadratic scan over 8 MiB would take hours. A linear one takes half a second in all
    // natively, but 3 to 11 s under wine or qemu on a loaded machine: the bound tells the two
    // apart without timing the machine's load.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

} // namespace
} // namespace wheelload
