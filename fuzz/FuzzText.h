// SPDX-License-Identifier: MIT
#pragma once

// Turns the fuzzer's bytes into field texts, and stops the run on a broken invariant. Harness
// code only: the program itself gets its texts from the window.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace wheelload::fuzzing {

// libFuzzer keeps the input that made the target abort, so a failed check is a saved crash.
inline void check(bool condition, const char* broken) {
    if (!condition) {
        std::fputs("broken invariant: ", stderr);
        std::fputs(broken, stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
}

// Byte pairs as little-endian UTF-16 code units, taken as they come: unpaired and reversed
// surrogates are exactly what a field may hold and what the reader must survive.
inline std::u16string codeUnitsOf(std::span<const std::uint8_t> bytes) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

// UTF-8 as a lenient decoder reads it: a malformed, overlong, surrogate or out-of-range
// sequence becomes one U+FFFD and decoding resumes after it. Full-width digits and ideographic
// blanks are three-byte sequences, so the fuzzer reaches them from ordinary mutations.
inline std::u16string decodeUtf8(std::span<const std::uint8_t> bytes) {
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            text.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t smallest = 0;
        std::uint32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            smallest = 0x80;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            smallest = 0x800;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            smallest = 0x10000;
            code = lead & 0x07u;
        } else {
            text.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < bytes.size() && (bytes[i + taken] & 0xC0) == 0x80) {
            code = code << 6 | (bytes[i + taken] & 0x3Fu);
            ++taken;
        }
        i += taken;
        if (taken < length || code < smallest || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            text.push_back(kReplacement);
        } else if (code >= 0x10000) {
            text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
    }
    return text;
}

} // namespace wheelload::fuzzing
