// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace wheelload::testing {

// The worked example the tests of every layer check against: the seven field texts in reading
// order, and the report a run writes for them, line by line.
inline constexpr std::array<std::u16string_view, 7> kWorkedExampleFields{
    u"10", u"20", u"4", u"0.3", u"22.5", u"1.5", u"4",
};

// The field texts as a window holds them, for a RecordingWindow.
inline std::array<std::u16string, wheelload::kQuantityCount> workedExampleFieldTexts() {
    std::array<std::u16string, wheelload::kQuantityCount> fields;
    std::ranges::copy(kWorkedExampleFields, fields.begin());
    return fields;
}

inline constexpr std::array<std::u16string_view, 22> kWorkedExampleReportLines{
    u"基本数据如下：",
    u"起吊重量Q＝10000 kg",
    u"起重机总重Qz＝20000 kg",
    u"小车重Qc＝4000 kg",
    u"吊具重Qd＝300 kg",
    u"跨度L＝22.5 m",
    u"吊钩中心线到端梁中心线的最小距离d＝1.5 m",
    u"吊车轮数n＝4",
    u"",
    u"计算结果如下：",
    u"吊车满载最大轮压PMmax＝",
    u"(Qz - Qc) / n + (Q + Qd + Qc) * (L - d) * 2 / (n * L)",
    u"＝10673.3333333333 kg",
    u"吊车满载最小轮压PMmin＝",
    u"(Qz - Qc) / n + (Q + Qd + Qc) * d * 2 / (n * L)",
    u"＝4476.66666666667 kg",
    u"吊车空载最大轮压PKmax＝",
    u"(Qz - Qc) / n + (Qd + Qc) * (L - d) * 2 / (n * L)",
    u"＝6006.66666666667 kg",
    u"吊车空载最小轮压PKmin＝",
    u"(Qz - Qc) / n + (Qd + Qc) * d * 2 / (n * L)",
    u"＝4143.333 kg",
};

// What a run on seven empty fields writes before the zero guard stops it.
inline constexpr std::array<std::u16string_view, 8> kAllZeroReportLines{
    u"基本数据如下：",
    u"起吊重量Q＝0 kg",
    u"起重机总重Qz＝0 kg",
    u"小车重Qc＝0 kg",
    u"吊具重Qd＝0 kg",
    u"跨度L＝0 m",
    u"吊钩中心线到端梁中心线的最小距离d＝0 m",
    u"吊车轮数n＝0",
};

// The lines as one text, the separator between them and none after the last. The report's own
// separator is CR LF; Qt's text widgets hold a line feed.
inline std::u16string joinLines(std::span<const std::u16string_view> lines,
                                std::u16string_view separator = u"\r\n") {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += separator;
        text += lines[i];
    }
    return text;
}
inline std::u16string joinLines(std::initializer_list<std::u16string_view> lines,
                                std::u16string_view separator = u"\r\n") {
    return joinLines(std::span(lines.begin(), lines.size()), separator);
}

} // namespace wheelload::testing
