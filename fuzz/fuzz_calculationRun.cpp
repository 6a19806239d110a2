// A whole press of Calculate on seven arbitrary field texts: the run ends with the full report,
// with the zero-span warning or with an overflow, and what it wrote matches, line by line, the
// report rebuilt here from the library's separate steps.
//
// The input is split into the seven fields at '|' bytes and each part decoded as UTF-8; an
// input starting with a zero byte is read as UTF-16 code units instead, split at u'|'.

#include "FuzzText.h"
#include "NumericOverflow.h"
#include "RecordingWindow.h"
#include "WheelLoadInput.h"
#include "formatNumber.h"
#include "keptValue.h"
#include "readFieldNumber.h"
#include "runCalculation.h"
#include "wheelLoads.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wheelload::fuzzing {
namespace {

using testing::RecordingWindow;
using Event = RecordingWindow::Event;

constexpr std::u16string_view kInputHeading = u"基本数据如下：";
constexpr std::u16string_view kResultHeading = u"计算结果如下：";
constexpr std::u16string_view kLineBreak = u"\r\n";

// The last part takes the rest, separators included, so that every input is used.
std::array<std::u16string, 7> fieldsOf(std::span<const std::uint8_t> bytes) {
    std::array<std::u16string, 7> fields;
    if (!bytes.empty() && bytes.front() == 0) {
        const std::u16string units = codeUnitsOf(bytes.subspan(1));
        std::size_t start = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::size_t end = i + 1 < fields.size()
                                        ? std::min(units.find(u'|', start), units.size())
                                        : units.size();
            fields[i] = units.substr(start, end - start);
            start = std::min(end + 1, units.size());
        }
        return fields;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::size_t end = bytes.size();
        if (i + 1 < fields.size()) {
            for (end = start; end < bytes.size() && bytes[end] != '|'; ++end) {
            }
        }
        fields[i] = decodeUtf8(bytes.subspan(start, end - start));
        start = std::min(end + 1, bytes.size());
    }
    return fields;
}

enum class Ending { Report, ZeroGuard, Overflow };

struct ExpectedRun {
    Ending ending = Ending::Report;
    std::size_t fieldsRead = 0;
    std::vector<std::u16string> lines;
};

std::u16string widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// The run rebuilt from its steps: each field read and kept on its own, the guard and the
// formulas applied to the kept values, and every value written by formatNumber.
ExpectedRun expectedRun(const std::array<std::u16string, 7>& fields) {
    ExpectedRun run;
    run.lines.emplace_back(kInputHeading);
    WheelLoadInput input;
    for (const Quantity quantity : kAllQuantities) {
        const QuantityInfo& info = quantityInfo(quantity);
        ++run.fieldsRead;
        try {
            input[quantity] =
                keptValue(quantity, readFieldNumber(fields[static_cast<std::size_t>(quantity)]));
        } catch (const NumericOverflow&) {
            run.ending = Ending::Overflow;
            return run;
        }
        run.lines.push_back(std::u16string(info.reportLabel) +
                            widen(formatNumber(input[quantity])) + std::u16string(info.unitSuffix));
    }
    const bool zeroSpanOrCount = input.L == 0 || input.n == 0;
    check(passesZeroGuard(input) == !zeroSpanOrCount, "the guard misjudges a zero span or count");
    if (zeroSpanOrCount) {
        run.ending = Ending::ZeroGuard;
        return run;
    }
    WheelLoadResult result;
    try {
        result = computeWheelLoads(input);
    } catch (const NumericOverflow&) {
        run.ending = Ending::Overflow;
        return run;
    }
    const std::string values[] = {formatNumber(result.PMmax), formatNumber(result.PMmin),
                                  formatNumber(result.PKmax), formatNumber(result.PKmin)};
    run.lines.emplace_back();
    run.lines.emplace_back(kResultHeading);
    for (std::size_t i = 0; i < kWheelLoadTexts.size(); ++i) {
        run.lines.emplace_back(kWheelLoadTexts[i].label);
        run.lines.emplace_back(kWheelLoadTexts[i].formula);
        run.lines.push_back(u"＝" + widen(values[i]) + u" kg");
    }
    return run;
}

// Lines are separated by CR LF; a CR or LF anywhere else is an error.
std::vector<std::u16string> linesOf(const std::u16string& report) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < report.size(); ++i) {
        if (report.compare(i, kLineBreak.size(), kLineBreak) == 0) {
            lines.emplace_back();
            ++i;
            continue;
        }
        check(report[i] != u'\r' && report[i] != u'\n', "a line break other than CR LF");
        lines.back().push_back(report[i]);
    }
    return lines;
}

bool containsCaseless(std::u16string_view text, std::u16string_view lowerAscii) {
    for (std::size_t i = 0; i + lowerAscii.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < lowerAscii.size() && (text[i + j] | 0x20) == lowerAscii[j])
            ++j;
        if (j == lowerAscii.size())
            return true;
    }
    return false;
}

void checkRun(const std::array<std::u16string, 7>& fields) {
    RecordingWindow window(fields);
    bool overflowed = false;
    try {
        runCalculation(window);
    } catch (const NumericOverflow&) {
        overflowed = true;
    }
    const std::vector<Event>& events = window.events();
    check(!events.empty(), "a run that did nothing");
    const std::vector<std::u16string> lines = linesOf(window.report());
    const std::size_t reportSets = window.count(Event::SetReport);
    const std::size_t warnings = window.count(Event::Warn);

    // One of exactly three endings, each recognisable from the window alone.
    Ending ending = Ending::Report;
    if (overflowed) {
        ending = Ending::Overflow;
        check(warnings == 0, "an overflow run also warned");
        check(lines.size() >= 1 && lines.size() <= 8, "an overflow run kept too many lines");
        check(reportSets == lines.size(), "an overflow run set the report once a line");
    } else if (warnings != 0) {
        ending = Ending::ZeroGuard;
        check(warnings == 1, "more than one warning");
        check(events.back().kind == Event::Warn, "the warning is not the last thing done");
        check(events.back().text == u"跨度L或轮数n为零，停止计算", "the warning's prompt");
        check(events.back().title == u"请检查数据", "the warning's title");
        check(lines.size() == 8, "a warned run without its heading and seven data lines");
        check(reportSets == 8, "a warned run set the report other than once a line");
    } else {
        check(lines.size() == 22, "a complete report without 22 lines");
        check(reportSets == 13, "a complete report set other than 13 times");
    }
    check(!lines.back().empty(), "the report ends in a line break");

    const ExpectedRun expected = expectedRun(fields);
    check(ending == expected.ending, "the run ended other than its steps say it must");
    check(lines == expected.lines, "a report line differs from its rebuilt value");
    check(window.count(Event::ReadField) == expected.fieldsRead, "fields read");

    // Fields in their order, each echoed before the next is read, the report only growing.
    std::size_t field = 0;
    std::u16string previous;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& event = events[i];
        if (event.kind == Event::ReadField) {
            check(field < kAllQuantities.size() && event.quantity == kAllQuantities[field],
                  "a field read out of order or twice");
            ++field;
        }
        if (event.kind == Event::SetReport) {
            check(i == 0 ? event.text == kInputHeading
                         : event.text.compare(0, previous.size(), previous) == 0,
                  "a report set did not extend the one before");
            previous = event.text;
        }
        if (i > 0 && events[i - 1].kind == Event::ReadField)
            check(event.kind == Event::SetReport, "a field read but not echoed");
    }
    check(events.front().kind == Event::SetReport, "the report was not cleared first");

    // A value follows the last full-width equals sign of its line.
    for (const std::u16string& line : lines) {
        const std::size_t equals = line.rfind(u'＝');
        if (equals == line.npos)
            continue;
        const std::u16string_view value = std::u16string_view(line).substr(equals + 1);
        check(!containsCaseless(value, u"inf") && !containsCaseless(value, u"nan"),
              "a written value is not finite");
    }
}

} // namespace
} // namespace wheelload::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wheelload::fuzzing;
    checkRun(fieldsOf(std::span<const std::uint8_t>(data, size)));
    return 0;
}
