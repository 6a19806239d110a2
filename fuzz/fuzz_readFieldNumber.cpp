// SPDX-License-Identifier: MIT
// Reading a field's text: whatever the text, the reader returns a finite number or reports an
// overflow, every quantity keeps a usable value of it, and blanks and full-width forms, which
// the reader folds away, change nothing.

#include "FuzzText.h"
#include "NumericOverflow.h"
#include "Quantity.h"
#include "fieldBlanks.h"
#include "keptValue.h"
#include "readFieldNumber.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wheelload::fuzzing {
namespace {

struct Outcome {
    bool overflow = false;
    double value = 0;

    bool operator==(const Outcome& other) const {
        // Bitwise, so that a reading of -0 where +0 was read also counts as a change.
        return overflow == other.overflow &&
               std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(other.value);
    }
};

Outcome read(std::u16string_view text) {
    try {
        return {false, readFieldNumber(text)};
    } catch (const NumericOverflow&) {
        return {true, 0};
    }
}

void checkKeptValues(double number) {
    for (const Quantity quantity : kAllQuantities) {
        const Reading reading = quantityInfo(quantity).reading;
        const double kilograms = number * 1000.0;
        try {
            const double kept = keptValue(quantity, number);
            check(kept >= 0, "a kept value is negative or NaN");
            check(std::isfinite(kept), "a kept value is infinite");
            switch (reading) {
            case Reading::TonnesToKilograms:
                check(std::isfinite(kilograms), "a weight beyond the double range was kept");
                check(kept == std::fabs(kilograms), "a weight is not kept as its kilograms");
                break;
            case Reading::Metres:
                check(kept == std::fabs(number), "a length is not kept as typed");
                break;
            case Reading::WholeCount:
                check(std::floor(kept) == kept, "the wheel count is not whole");
                // Rounded down first: -4.5 wheels count as 5.
                check(kept == std::fabs(std::floor(number)), "the wheel count is not rounded down");
                break;
            }
        } catch (const NumericOverflow&) {
            check(reading == Reading::TonnesToKilograms, "a length or count overflowed");
            check(!std::isfinite(kilograms), "a weight within the double range overflowed");
        }
    }
}

// Where to insert a blank: everywhere in a short text, else at both ends and at a few places
// that follow from the input, so that the fuzzer steers them.
std::u16string_view::size_type insertionPoint(std::size_t index, std::size_t length,
                                              std::uint64_t mix) {
    if (length <= 64)
        return index;
    if (index < 2)
        return index == 0 ? 0 : length;
    mix ^= index * 0x9E3779B97F4A7C15u;
    mix ^= mix >> 29;
    return mix % (length + 1);
}

void checkText(const std::u16string& text, std::uint64_t mix) {
    const Outcome outcome = read(text);
    if (!outcome.overflow) {
        check(std::isfinite(outcome.value), "read a value that is not finite");
        checkKeptValues(outcome.value);
    }

    const std::size_t insertions = text.size() <= 64 ? text.size() + 1 : 10;
    for (std::size_t i = 0; i < insertions; ++i) {
        std::u16string blanked = text;
        blanked.insert(insertionPoint(i, text.size(), mix), 1, kFieldBlanks[(i + mix) % kFieldBlanks.size()]);
        check(read(blanked) == outcome, "inserting a blank changed the reading");
    }

    std::u16string unblanked;
    for (const char16_t c : text) {
        if (!isFieldBlank(c))
            unblanked.push_back(c);
    }
    check(read(unblanked) == outcome, "removing the blanks changed the reading");

    // What an input method types: every printable ASCII character in its full-width form.
    std::u16string fullWidth = text;
    for (char16_t& c : fullWidth) {
        if (c > u' ' && c < 0x7F)
            c = static_cast<char16_t>(c + 0xFEE0);
        else if (c == u' ')
            c = 0x3000;
    }
    check(read(fullWidth) == outcome, "full-width forms changed the reading");

    // The same in the input method's Chinese punctuation mode, which types 。 for the "." key.
    std::u16string chineseStops = text;
    std::ranges::replace(chineseStops, u'.', u'\u3002');
    check(read(chineseStops) == outcome, "Chinese full stops changed the reading");
}

} // namespace
} // namespace wheelload::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wheelload::fuzzing;
    const std::span<const std::uint8_t> bytes(data, size);
    std::uint64_t mix = 0xCBF29CE484222325u; // FNV-1a over the input
    for (const std::uint8_t byte : bytes)
        mix = (mix ^ byte) * 0x100000001B3u;
    checkText(codeUnitsOf(bytes), mix);
    checkText(decodeUtf8(bytes), mix);
    return 0;
}
