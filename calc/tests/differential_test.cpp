// SPDX-License-Identifier: MIT
// Compares reading and writing numbers with an independent, correctly rounded model on many
// generated texts and values.
//
// The model is the C library's strtod and snprintf under the "C" locale: glibc's, or MinGW-w64's
// own on Windows; both are correctly rounded and use '.' as the point there. They serve only as the test's oracle; the product converts with
// from_chars and to_chars and never calls them.

#include "NumericOverflow.h"
#include "fieldBlanks.h"
#include "formatNumber.h"
#include "readFieldNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace wheelload {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The midpoint of two neighbouring doubles needs one bit more than double has.
constexpr bool kHalfwayTextsExact = std::numeric_limits<long double>::digits >= 64;

// Failures are counted, and only the first few are described, so that a systematic error does
// not bury the output under a hundred thousand messages.
class FailureLog {
public:
    template <typename Describe> void fail(Describe describe) {
        if (++count_ <= kDescribed) {
            std::ostringstream message;
            message << std::hexfloat;
            describe(message);
            ADD_FAILURE() << message.str();
        }
    }
    int count() const { return count_; }

private:
    static constexpr int kDescribed = 20;
    int count_ = 0;
};

void useCLocale() {
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
}

struct OracleRead {
    double value;
    bool overflow;
    bool consumedAll;
};

// Test oracle only: the correctly rounded value of a complete ASCII decimal text.
OracleRead oracleRead(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The texts are finite: one read as infinite overflowed. musl's strtod (emscripten's C
    // library) sets no ERANGE when hexadecimal text overflows, glibc's does.
    const bool overflow = std::isinf(value);
    return {value, overflow, end == text.c_str() + text.size()};
}

// Test oracle only: the value printf's %g writes with the given number of significant digits,
// and the decimal exponent of its leading digit after rounding.
struct OracleRounding {
    std::string text;
    int exponent;
};
OracleRounding oracleRound(double value, int significantDigits) {
    char general[64];
    char scientific[64];
    std::snprintf(general, sizeof general, "%.*g", significantDigits, value);
    std::snprintf(scientific, sizeof scientific, "%.*e", significantDigits - 1, value);
    const char* e = scientific;
    while (*e != 'e')
        ++e;
    return {general, static_cast<int>(std::strtol(e + 1, nullptr, 10))};
}

std::u16string widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// ---------------------------------------------------------------------------------------------
// Reading

class DecimalTextGenerator {
public:
    explicit DecimalTextGenerator(std::uint64_t seed) : rng_(seed) {}

    std::string next() {
        switch (below(8)) {
        case 0:
        case 1:
            return nearHalfway();
        default:
            return randomText();
        }
    }

    // The same number as it might be typed through an input method: some characters in their
    // full-width forms, some points as Chinese full stops, and blanks of every kind in between.
    std::u16string retyped(const std::string& text) {
        std::u16string result;
        for (const char c : text) {
            while (below(4) == 0)
                result.push_back(kFieldBlanks[below(kFieldBlanks.size())]);
            const auto ascii = static_cast<char16_t>(c);
            if (c == '.' && below(3) == 0)
                result.push_back(0x3002); // the Chinese full stop
            else
                result.push_back(below(2) == 0 ? static_cast<char16_t>(ascii + 0xFEE0) : ascii);
        }
        if (below(2) == 0)
            result.push_back(kFieldBlanks[below(kFieldBlanks.size())]);
        return result;
    }

    std::uint64_t below(std::uint64_t bound) {
        return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(rng_);
    }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

private:
    char digit() { return static_cast<char>('0' + below(10)); }

    // Digits, sign, point and exponent at random; the exponent mostly puts the leading digit
    // near the top of the double range or among the subnormals, where rounding meets overflow
    // and underflow.
    std::string randomText() {
        std::string text;
        appendSign(text);

        const int digitCount = between(1, 40);
        std::string digits;
        const int pattern = static_cast<int>(below(8));
        for (int i = 0; i < digitCount; ++i) {
            if (i > 0 && pattern == 0)
                digits.push_back('9');
            else if (i > 0 && pattern == 1)
                digits.push_back('0');
            else if (i < digitCount / 2 && pattern == 2)
                digits.push_back('0');
            else
                digits.push_back(digit());
        }
        // -1: no point; otherwise the number of digits before it, 0 to all of them.
        const int point = below(4) == 0 ? -1 : between(0, digitCount);
        const int integerDigits = point < 0 ? digitCount : point;
        text += digits.substr(0, static_cast<std::size_t>(integerDigits));
        if (point >= 0)
            text += '.' + digits.substr(static_cast<std::size_t>(integerDigits));

        if (below(8) == 0)
            return text;
        int exponent = 0;
        switch (below(5)) {
        case 0: // leading digit near the largest doubles
            exponent = between(290, 330) - (integerDigits - 1);
            break;
        case 1: // leading digit among the smallest normals and the subnormals
            exponent = between(-345, -290) - (integerDigits - 1);
            break;
        case 2: // the exponent itself near the edges, wherever that puts the digits
            exponent = between(290, 330) * (below(2) == 0 ? 1 : -1);
            break;
        default:
            exponent = between(-30, 30);
            break;
        }
        text += below(2) == 0 ? 'e' : 'E';
        if (exponent < 0)
            text += '-';
        else if (below(2) == 0)
            text += '+';
        text += std::string(below(4) == 0 ? below(3) : 0, '0');
        text += std::to_string(exponent < 0 ? -exponent : exponent);
        return text;
    }

    // A decimal text at or next to the midpoint of two neighbouring doubles, where a reader
    // that rounds carelessly goes wrong: the midpoint is exact in the 64-bit significand of
    // long double, and printing it to 17 to 40 digits lands just below, on or above it. Where
    // long double is no wider than double (MSVC), the midpoint cannot be held, and the text is
    // that of the lower double itself, as close to a double as a text gets.
    std::string nearHalfway() {
        double low = 0;
        switch (below(4)) {
        case 0:
            low = std::numeric_limits<double>::max() * (below(2) == 0 ? 1 : (1 - 1e-14));
            break;
        case 1: // subnormals and the smallest normals
            low = std::bit_cast<double>(below(std::uint64_t{1} << 53));
            break;
        default:
            do {
                low = std::bit_cast<double>(rng_() & ~(std::uint64_t{1} << 63));
            } while (!std::isfinite(low));
            break;
        }
        for (int steps = static_cast<int>(below(3)); steps > 0; --steps)
            low = std::nextafter(low, 0.0);
        long double midpoint = low;
        if constexpr (kHalfwayTextsExact) {
            const long double high = low == std::numeric_limits<double>::max()
                                         ? static_cast<long double>(low) + std::ldexp(1.0L, 971)
                                         : static_cast<long double>(std::nextafter(low, kInfinity));
            midpoint = (static_cast<long double>(low) + high) / 2;
        }

        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%.*Le", between(16, 39), midpoint);
        std::string text = buffer;
        // One unit in the last digit either way, where that needs no carry.
        const std::size_t last = text.find('e') - 1;
        if (below(3) == 0 && text[last] > '0' && text[last] < '9')
            text[last] = static_cast<char>(text[last] + (below(2) == 0 ? 1 : -1));
        return below(2) == 0 ? text : '-' + text;
    }

    void appendSign(std::string& text) {
        switch (below(3)) {
        case 0:
            text += '-';
            break;
        case 1:
            text += '+';
            break;
        default:
            break;
        }
    }

    std::mt19937_64 rng_;
};

void checkReading(const std::u16string& text, const std::string& ascii, const OracleRead& oracle,
                  FailureLog& failures) {
    try {
        const double value = readFieldNumber(text);
        if (oracle.overflow) {
            failures.fail([&](std::ostream& out) {
                out << "\"" << ascii << "\" read as " << value << ", expected an overflow";
            });
        } else if (!sameDouble(value, oracle.value)) {
            failures.fail([&](std::ostream& out) {
                out << "\"" << ascii << "\" read as " << value << ", expected " << oracle.value;
            });
        }
    } catch (const NumericOverflow&) {
        if (!oracle.overflow) {
            failures.fail([&](std::ostream& out) {
                out << "\"" << ascii << "\" overflowed, expected " << oracle.value;
            });
        }
    }
}

// Whether the digits before the exponent are anything but zeros.
bool hasNonZeroDigit(const std::string& text) {
    for (const char c : text.substr(0, text.find_first_of("eE"))) {
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

TEST(DifferentialReading, AgreesWithTheCorrectlyRoundedValueOfEveryDecimalText) {
    useCLocale();
    constexpr int kTexts = 500'000;
    DecimalTextGenerator generator(20240611);
    FailureLog failures;
    int overflows = 0;
    int subnormals = 0;
    int underflowsToZero = 0;
    int retypedChecks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = generator.next();
        const OracleRead oracle = oracleRead(text);
        ASSERT_TRUE(oracle.consumedAll) << "the generator wrote a malformed number: " << text;
        overflows += oracle.overflow ? 1 : 0;
        subnormals += std::fpclassify(oracle.value) == FP_SUBNORMAL ? 1 : 0;
        underflowsToZero += oracle.value == 0 && hasNonZeroDigit(text) ? 1 : 0;
        checkReading(widen(text), text, oracle, failures);
        if (i % 8 == 0) {
            checkReading(generator.retyped(text), text, oracle, failures);
            ++retypedChecks;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(failures.count(), 0);
    // Without enough texts at the edges the comparison would say little about them.
    EXPECT_GT(overflows, kTexts / 20);
    EXPECT_GT(subnormals, kTexts / 20);
    EXPECT_GT(underflowsToZero, kTexts / 50);

    std::cout << "Reading: " << kTexts + retypedChecks << " texts compared (" << retypedChecks
              << " retyped with full-width forms and blanks; " << overflows << " overflows, "
              << subnormals << " subnormal, " << underflowsToZero << " underflowing to zero) in "
              << seconds << " s\n";
    if (!kHalfwayTextsExact)
        std::cout << "long double is no wider than double here: no texts at halfway points\n";
    RecordProperty("cases", kTexts + retypedChecks);
}

// A radix literal "&H…" or "&O…" and the C hexadecimal text of the same bits, "0x…", which the
// oracle reads correctly rounded. Octal digits are spelt out as bits and regrouped by four here,
// so the hexadecimal text does not depend on how the reader regroups them.
struct RadixLiteral {
    std::string literal;
    std::string cHexadecimal;
};

RadixLiteral randomRadixLiteral(DecimalTextGenerator& generator) {
    static constexpr char kHexDigits[] = "0123456789abcdefABCDEF";
    // Around 1024 bits, where the literal's value leaves the double range.
    const bool octal = generator.below(2) == 0;
    const int digitCount = generator.below(4) == 0 ? generator.between(1, 30)
                           : octal                 ? generator.between(330, 350)
                                                   : generator.between(250, 262);
    std::string digits(generator.below(4) == 0 ? generator.below(20) : 0, '0');
    for (int i = 0; i < digitCount; ++i) {
        if (octal)
            digits.push_back(static_cast<char>('0' + generator.below(8)));
        else if (i > 0 && i < digitCount - 1 && generator.below(2) == 0)
            digits.push_back(generator.below(2) == 0 ? 'F' : '0'); // long runs meet rounding
        else
            digits.push_back(kHexDigits[generator.below(22)]);
    }
    if (!octal)
        return {std::string(generator.below(2) == 0 ? "&H" : "&h") + digits, "0x" + digits};

    std::string bits;
    for (const char digit : digits) {
        const int value = digit - '0';
        for (int bit = 2; bit >= 0; --bit)
            bits.push_back(value >> bit & 1 ? '1' : '0');
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    std::string hex = "0x";
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        int value = 0;
        for (std::size_t j = i; j < i + 4; ++j)
            value = value * 2 + (bits[j] - '0');
        hex.push_back(kHexDigits[value]);
    }
    return {std::string(generator.below(2) == 0 ? "&O" : "&o") + digits, hex};
}

TEST(DifferentialReading, AgreesWithTheCorrectlyRoundedValueOfEveryRadixLiteral) {
    useCLocale();
    constexpr int kLiterals = 50'000;
    DecimalTextGenerator generator(97);
    FailureLog failures;
    int overflows = 0;
    for (int i = 0; i < kLiterals; ++i) {
        const RadixLiteral literal = randomRadixLiteral(generator);
        const OracleRead oracle = oracleRead(literal.cHexadecimal);
        ASSERT_TRUE(oracle.consumedAll) << literal.cHexadecimal;
        overflows += oracle.overflow ? 1 : 0;
        checkReading(widen(literal.literal), literal.literal, oracle, failures);
    }
    EXPECT_EQ(failures.count(), 0);
    EXPECT_GT(overflows, kLiterals / 10);
    EXPECT_LT(overflows, kLiterals / 2);
    std::cout << "Reading: " << kLiterals << " radix literals compared (" << overflows
              << " overflows)\n";
    RecordProperty("cases", kLiterals);
}

// ---------------------------------------------------------------------------------------------
// Writing

struct TextShape {
    bool wellFormed = false;
    bool negative = false;
    bool exponentForm = false;
    bool trailingFractionZero = false;
    int significantDigits = 0;
};

// -?digits(.digits)?(E[+-]digits{2,})?
TextShape shapeOf(const std::string& text) {
    TextShape shape;
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    if (i < text.size() && text[i] == '-') {
        shape.negative = true;
        ++i;
    }
    bool leading = true;
    const auto mantissaDigit = [&] {
        if (text[i] != '0')
            leading = false;
        if (!leading)
            ++shape.significantDigits;
        ++i;
    };
    if (!isDigit(i))
        return shape;
    while (isDigit(i))
        mantissaDigit();
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!isDigit(i))
            return shape;
        while (isDigit(i))
            mantissaDigit();
        shape.trailingFractionZero = text[i - 1] == '0';
    }
    if (i < text.size() && text[i] == 'E') {
        shape.exponentForm = true;
        ++i;
        if (i >= text.size() || (text[i] != '+' && text[i] != '-'))
            return shape;
        ++i;
        const std::size_t first = i;
        while (isDigit(i))
            ++i;
        if (i - first < 2)
            return shape;
    }
    shape.wellFormed = i == text.size();
    return shape;
}

template <typename Number> struct WritingFormat;
template <> struct WritingFormat<double> {
    static constexpr int kDigits = 15;
    static constexpr double kRelativeError = 5e-15;
};
template <> struct WritingFormat<float> {
    static constexpr int kDigits = 7;
    static constexpr double kRelativeError = 5e-7;
};

template <typename Number> void checkWriting(Number value, FailureLog& failures) {
    constexpr int kDigits = WritingFormat<Number>::kDigits;
    const std::string text = formatNumber(value);
    const double exact = value; // a float widens exactly
    const auto fail = [&](const char* what) {
        failures.fail(
            [&](std::ostream& out) { out << exact << " written as \"" << text << "\": " << what; });
    };
    if (value == 0) {
        if (text != "0")
            fail("zero must be written 0");
        return;
    }
    const TextShape shape = shapeOf(text);
    if (!shape.wellFormed)
        return fail("not -digits[.digits][E(+|-)dd]");
    if (shape.negative != (value < 0))
        fail("sign");
    if (shape.significantDigits > kDigits)
        fail("too many significant digits");
    if (shape.trailingFractionZero)
        fail("trailing zero after the point");

    const OracleRounding rounding = oracleRound(exact, kDigits);
    if (shape.exponentForm != (rounding.exponent >= kDigits || rounding.exponent < -4))
        fail("exponent form where plain digits belong, or the other way round");

    const OracleRead readBack = oracleRead(text);
    const OracleRead rounded = oracleRead(rounding.text);
    if (!readBack.consumedAll)
        return fail("the oracle cannot read it");
    if (!sameDouble(readBack.value, rounded.value))
        fail("reads back other than the value rounded to its significant digits");
    // Rounding to the last digit kept moves the value by at most half a unit of that digit, and
    // reading it back by at most half an ulp more. At the very top of the double range the
    // rounded decimal lies beyond the largest double, so its read-back value cannot be compared.
    if (!rounded.overflow) {
        const double bound = WritingFormat<Number>::kRelativeError * std::fabs(exact) +
                             std::fabs(std::nextafter(readBack.value, 0.0) - readBack.value);
        if (!(std::fabs(readBack.value - exact) <= bound))
            fail("further from the value than rounding allows");
    }

    try {
        const double reread = readFieldNumber(widen(text));
        if (rounded.overflow)
            fail("reading it back does not overflow although it lies beyond the largest double");
        else if (!sameDouble(reread, rounded.value))
            fail("readFieldNumber reads it back other than the rounded value");
    } catch (const NumericOverflow&) {
        if (!rounded.overflow)
            fail("readFieldNumber overflows reading it back");
    }
}

// Values on either side of every power of ten and of every point where rounding to the kept
// digits carries into a new leading digit, where the choice between plain digits and the
// exponent form and the last digit are decided.
template <typename Number> std::vector<Number> valuesAtDecimalBoundaries() {
    constexpr int kDigits = WritingFormat<Number>::kDigits;
    constexpr int kLowest = std::numeric_limits<Number>::min_exponent10 - 20;
    constexpr int kHighest = std::numeric_limits<Number>::max_exponent10 + 1;
    std::vector<Number> values;
    const Number infinity = std::numeric_limits<Number>::infinity();
    for (int exponent = kLowest; exponent <= kHighest; ++exponent) {
        // The power itself, and the point where d.ddd…d5 × 10^(exponent-1) rounds up to it.
        // Test oracle only: strtod reads the decimal texts correctly rounded.
        const std::string power = "1e" + std::to_string(exponent);
        const std::string carry =
            std::string("9.") + std::string(kDigits - 1, '9') + "5e" + std::to_string(exponent - 1);
        for (const std::string& text : {power, carry}) {
            const Number centre = std::is_same_v<Number, double>
                                      ? static_cast<Number>(std::strtod(text.c_str(), nullptr))
                                      : static_cast<Number>(std::strtof(text.c_str(), nullptr));
            if (centre == 0 || std::isinf(centre))
                continue;
            Number below = centre;
            Number above = centre;
            values.push_back(centre);
            for (int step = 0; step < 4; ++step) {
                below = std::nextafter(below, Number(0));
                above = std::nextafter(above, infinity);
                values.push_back(below);
                values.push_back(above);
            }
        }
    }
    // Whole numbers next to 10^15 (10^7 for a single), the largest that still show plain.
    const Number limit = std::is_same_v<Number, double> ? Number(1e15) : Number(1e7);
    for (int offset = -40; offset <= 40; ++offset) {
        values.push_back(limit + Number(offset));
        values.push_back(limit + Number(offset) / 8);
    }
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    return values;
}

template <typename Number, typename Bits> Number randomFinite(std::mt19937_64& rng) {
    for (;;) {
        const auto value = std::bit_cast<Number>(static_cast<Bits>(rng()));
        if (std::isfinite(value))
            return value;
    }
}

template <typename Number, typename Bits> int checkWritingEverywhere(FailureLog& failures) {
    constexpr int kRandomBitPatterns = 200'000;
    constexpr int kOrdinaryMagnitudes = 50'000;
    std::mt19937_64 rng(std::is_same_v<Number, double> ? 7 : 11);
    int cases = 0;
    for (const Number value : valuesAtDecimalBoundaries<Number>()) {
        checkWriting(value, failures);
        ++cases;
    }
    for (int i = 0; i < kRandomBitPatterns; ++i, ++cases)
        checkWriting(randomFinite<Number, Bits>(rng), failures);
    // Random bit patterns mostly have huge or tiny exponents; these show as plain digits too.
    std::uniform_real_distribution<double> decade(-6, 17);
    for (int i = 0; i < kOrdinaryMagnitudes; ++i, ++cases) {
        const auto value = static_cast<Number>(std::pow(10.0, decade(rng)));
        checkWriting(rng() % 2 == 0 ? value : -value, failures);
    }
    return cases;
}

// Each precision the report writes, with the integer of its bits and its name in the test's.
template <typename Floating> struct Precision;
template <> struct Precision<double> {
    using Bits = std::uint64_t;
    static constexpr const char* name = "doubles";
};
template <> struct Precision<float> {
    using Bits = std::uint32_t;
    static constexpr const char* name = "singles";
};

struct PrecisionName {
    template <typename Floating> static std::string GetName(int) {
        return Precision<Floating>::name;
    }
};

template <typename Floating> class DifferentialWriting : public ::testing::Test {};
using WrittenPrecisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(DifferentialWriting, WrittenPrecisions, PrecisionName);

// Doubles rounded to fifteen digits, singles to seven.
TYPED_TEST(DifferentialWriting, ShowsTheValueRoundedToItsDigits) {
    using Floating = TypeParam;
    useCLocale();
    FailureLog failures;
    const auto start = std::chrono::steady_clock::now();
    checkWriting(Floating(0), failures);
    checkWriting(-Floating(0), failures);
    const int cases =
        2 + checkWritingEverywhere<Floating, typename Precision<Floating>::Bits>(failures);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(failures.count(), 0);
    std::cout << "Writing " << Precision<Floating>::name << ": " << cases
              << " values compared in " << seconds << " s\n";
    this->RecordProperty("cases", cases);
}

} // namespace
} // namespace wheelload
