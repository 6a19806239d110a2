// SPDX-License-Identifier: MIT
#include "readFieldNumber.h"

#include "NumericOverflow.h"
#include "fieldBlanks.h"
#include "textToDouble.h"

#include <cstdint>
#include <string>
#include <system_error>

namespace wheelload {
namespace {

// Walks a field's text one meaningful character at a time: blanks are skipped wherever they
// stand, and the full-width forms of an input method fold onto ASCII, as does the ideographic
// full stop that a Chinese input method types for the "." key. Any other character
// outside ASCII reads as '\0', which nothing in a number accepts, so it ends the number.
class FieldCursor {
public:
    explicit FieldCursor(std::u16string_view text) : text_(text) { skipBlanks(); }

    char peek() const { return pos_ < text_.size() ? fold(text_[pos_]) : '\0'; }

    void advance() {
        ++pos_;
        skipBlanks();
    }

private:
    static char fold(char16_t c) {
        if (c < 0x80)
            return static_cast<char>(c);
        if (c >= 0xFF01 && c <= 0xFF5E) // full-width forms sit 0xFEE0 above their ASCII twins
            return static_cast<char>(c - 0xFEE0);
        if (c == 0x3002) // 。 in the input method's Chinese punctuation mode
            return '.';
        return '\0';
    }

    void skipBlanks() {
        while (pos_ < text_.size() && isFieldBlank(text_[pos_]))
            ++pos_;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
};

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}
bool isHexDigit(char c) {
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Converts hexadecimal digits gathered by the scan; out_of_range here can only mean too large,
// because a whole number is never too small.
double convertWhole(const std::string& digits) {
    if (digits.empty())
        return 0;
    double value = 0;
    if (hexToDouble(digits, value) == std::errc::result_out_of_range)
        throw NumericOverflow();
    return value;
}

double readHexadecimal(FieldCursor& cursor) {
    std::string digits;
    for (char c = cursor.peek(); isHexDigit(c); c = cursor.peek()) {
        digits.push_back(c);
        cursor.advance();
    }
    return convertWhole(digits);
}

// Octal has no conversion of its own in the standard library, so its bits are regrouped into
// hexadecimal digits (three bits a digit into four) and converted as hexadecimal: exact, and
// correctly rounded however many digits there are.
double readOctal(FieldCursor& cursor) {
    std::string octal;
    for (char c = cursor.peek(); isOctalDigit(c); c = cursor.peek()) {
        octal.push_back(c);
        cursor.advance();
    }
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(octal.size() * 3 / 4 + 1);
    // Leading zero bits so that the last group of four ends with the last octal digit.
    unsigned pending = static_cast<unsigned>((4 - (3 * octal.size()) % 4) % 4);
    std::uint32_t bits = 0;
    for (char c : octal) {
        bits = (bits << 3) | static_cast<std::uint32_t>(c - '0');
        pending += 3;
        while (pending >= 4) {
            pending -= 4;
            hex.push_back(kHexDigits[(bits >> pending) & 0xF]);
        }
        bits &= (1u << pending) - 1;
    }
    return convertWhole(hex);
}

double readDecimal(FieldCursor& cursor) {
    bool negative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        negative = cursor.peek() == '-';
        cursor.advance();
    }

    // The digits go to from_chars; alongside, the scan estimates the decimal exponent of the
    // leading significant digit, which tells an overflow from an underflow when from_chars
    // reports the value out of range (it does both the same way).
    std::string text;
    bool anyDigit = false;
    bool significant = false;
    long long leadExponent = 0;
    for (char c = cursor.peek(); isDecimalDigit(c); c = cursor.peek()) {
        text.push_back(c);
        anyDigit = true;
        if (significant)
            ++leadExponent;
        else if (c != '0')
            significant = true;
        cursor.advance();
    }
    if (cursor.peek() == '.') {
        text.push_back('.');
        cursor.advance();
        for (char c = cursor.peek(); isDecimalDigit(c); c = cursor.peek()) {
            text.push_back(c);
            anyDigit = true;
            if (!significant) {
                --leadExponent;
                significant = c != '0';
            }
            cursor.advance();
        }
    }
    if (!anyDigit)
        return 0;
    if (!significant)
        return negative ? -0.0 : 0.0;

    // An exponent letter counts only when digits follow it; otherwise reading stops before it.
    if (cursor.peek() == 'e' || cursor.peek() == 'E') {
        cursor.advance();
        bool exponentNegative = false;
        if (cursor.peek() == '+' || cursor.peek() == '-') {
            exponentNegative = cursor.peek() == '-';
            cursor.advance();
        }
        if (isDecimalDigit(cursor.peek())) {
            text.push_back('e');
            text.push_back(exponentNegative ? '-' : '+');
            long long exponent = 0;
            for (char c = cursor.peek(); isDecimalDigit(c); c = cursor.peek()) {
                text.push_back(c);
                if (exponent < 1'000'000'000'000LL) // saturate far beyond any double
                    exponent = exponent * 10 + (c - '0');
                cursor.advance();
            }
            leadExponent += exponentNegative ? -exponent : exponent;
        }
    }

    double value = 0;
    if (decimalToDouble(text, value) == std::errc::result_out_of_range) {
        if (leadExponent > 0)
            throw NumericOverflow();
        value = 0; // below the smallest subnormal: the nearest double is zero
    }
    return negative ? -value : value;
}

} // namespace

double readFieldNumber(std::u16string_view text) {
    FieldCursor cursor(text);
    if (cursor.peek() != '&')
        return readDecimal(cursor);
    cursor.advance();
    const char radix = cursor.peek();
    if (radix == 'H' || radix == 'h') {
        cursor.advance();
        return readHexadecimal(cursor);
    }
    if (radix == 'O' || radix == 'o') {
        cursor.advance();
        return readOctal(cursor);
    }
    return 0;
}

} // namespace wheelload
