// SPDX-License-Identifier: MIT
// A whole press of Calculate on seven arbitrary field texts: the run ends with the full report,
// with the zero-span warning or with an overflow, reads the fields in order and echoes each
// before the next, keeps the lines written before an overflow, and writes a report of the shape
// its ending gives, with a finite value wherever it writes one.
//
// The input is split into the seven fields at '|' bytes and each part decoded as UTF-8; an
// input starting with a zero byte is read as UTF-16 code units instead, split at u'|'.

#include "FuzzText.h"
#include "NumericOverflow.h"
#include "RecordingWindow.h"
#include "runCalculation.h"
#include "wheelLoads.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wheelload::fuzzing {
namespace {

using testing::RecordingWindow;
using Event = RecordingWindow::Event;

constexpr std::u16string_view kLineBreak = u"\r\n";

// The last part takes the rest, separators included, so that every input is used.
std::array<std::u16string, wheelload::kQuantityCount>
fieldsOf(std::span<const std::uint8_t> bytes) {
    std::array<std::u16string, wheelload::kQuantityCount> fields;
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

// The value a line writes: what follows its last full-width equals sign, up to the unit.
std::u16string_view valueOf(std::u16string_view line, std::u16string_view unitSuffix) {
    const std::size_t equals = line.rfind(u'＝');
    if (equals == line.npos)
        return {};
    const std::u16string_view value = line.substr(equals + 1);
    return value.ends_with(unitSuffix) ? value.substr(0, value.size() - unitSuffix.size()) : value;
}

// The heading, then one line a quantity read: its label, its value and its unit.
void checkInputLines(const std::vector<std::u16string>& lines, std::size_t quantitiesEchoed) {
    for (std::size_t i = 0; i < quantitiesEchoed; ++i) {
        const QuantityInfo& info = quantityInfo(kAllQuantities[i]);
        const std::u16string& line = lines[1 + i];
        check(line.starts_with(info.reportLabel) && line.ends_with(info.unitSuffix) &&
                  line.size() > info.reportLabel.size() + info.unitSuffix.size(),
              "an input line is not its label, a value and its unit");
    }
}

// After the input lines: an empty line, a heading, then each load's label, formula and value.
void checkResultLines(const std::vector<std::u16string>& lines) {
    check(lines[8].empty() && !lines[9].empty(), "the results do not follow an empty line");
    for (std::size_t i = 0; i < kWheelLoadTexts.size(); ++i) {
        const WheelLoadText& text = kWheelLoadTexts[i];
        check(lines[10 + 3 * i] == text.label, "a wheel load's label");
        check(lines[11 + 3 * i] == text.formula, "a wheel load's formula");
        const std::u16string& value = lines[12 + 3 * i];
        check(value.starts_with(u"＝") && value.ends_with(u" kg") && value.size() > 4,
              "a wheel load's value line");
    }
}

void checkRun(const std::array<std::u16string, wheelload::kQuantityCount>& fields) {
    RecordingWindow window(fields);
    bool overflowed = false;
    std::optional<RunEnd> end;
    try {
        end = runCalculation(window);
    } catch (const NumericOverflow&) {
        overflowed = true;
    }
    const std::vector<Event>& events = window.events();
    check(!events.empty(), "a run that did nothing");
    check(events.front().kind == Event::SetReport, "the report was not cleared first");
    const std::vector<std::u16string> lines = linesOf(window.report());
    check(lines.front() == events.front().text, "the report does not start with its heading");
    const std::size_t reportSets = window.count(Event::SetReport);
    const std::size_t warnings = window.count(Event::Warn);
    const std::size_t fieldsRead = window.count(Event::ReadField);

    // One of exactly three endings, each recognisable from the window alone.
    if (overflowed) {
        check(warnings == 0, "an overflow run also warned");
        // A field that overflows is read but not echoed; an overflow in the formulas comes after
        // all seven lines.
        check(lines.size() == fieldsRead ||
                  (fieldsRead == kAllQuantities.size() && lines.size() == fieldsRead + 1),
              "an overflow run kept other lines than those written before it");
        check(reportSets == lines.size(), "an overflow run set the report once a line");
        checkInputLines(lines, lines.size() - 1);
    } else {
        check(fieldsRead == kAllQuantities.size(), "a run that ended without reading every field");
        check(lines.size() >= 8, "a run without its heading and seven data lines");
        checkInputLines(lines, kAllQuantities.size());
        check((warnings != 0) == (end == RunEnd::Warned),
              "the run's ending says otherwise than its window");
        if (warnings != 0) {
            check(warnings == 1, "more than one warning");
            check(events.back().kind == Event::Warn, "the warning is not the last thing done");
            check(events.back().text == u"跨度L或轮数n为零，停止计算", "the warning's prompt");
            check(events.back().title == u"请检查数据", "the warning's title");
            check(lines.size() == 8, "a warned run without its heading and seven data lines");
            check(reportSets == 8, "a warned run set the report other than once a line");
        } else {
            check(lines.size() == 22, "a complete report without 22 lines");
            check(reportSets == 13, "a complete report set other than 13 times");
            checkResultLines(lines);
        }
    }
    check(!lines.back().empty(), "the report ends in a line break");

    // Once all seven values are written, the zero guard refuses exactly a span or a wheel count
    // written as zero (a value other than zero is never written "0"): a warned run has one, a
    // run that went on to the formulas, whether they overflowed or not, has none.
    if (lines.size() > kAllQuantities.size()) {
        const auto writtenValue = [&](Quantity quantity) {
            const auto index = static_cast<std::size_t>(quantity);
            return valueOf(lines[1 + index], quantityInfo(quantity).unitSuffix);
        };
        const bool zeroSpanOrCount =
            writtenValue(Quantity::L) == u"0" || writtenValue(Quantity::n) == u"0";
        check(zeroSpanOrCount == (warnings != 0),
              "the zero guard misjudged the span and the wheel count");
    }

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
            check(event.text.compare(0, previous.size(), previous) == 0,
                  "a report set did not extend the one before");
            previous = event.text;
        }
        if (i > 0 && events[i - 1].kind == Event::ReadField)
            check(event.kind == Event::SetReport, "a field read but not echoed");
    }

    // A value follows the last full-width equals sign of its line.
    for (const std::u16string& line : lines) {
        const std::u16string_view value = valueOf(line, u"");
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
