// SPDX-License-Identifier: MIT
#include "NumericOverflow.h"
#include "RecordingWindow.h"
#include "runCalculation.h"
#include "workedExample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wheelload {
namespace {

using testing::joinLines;
using testing::kAllZeroReportLines;
using testing::kWorkedExampleReportLines;
using testing::RecordingWindow;
using testing::workedExampleFieldTexts;
using Event = RecordingWindow::Event;

// Runs runCalculation against a RecordingWindow, which supplies the field texts and records each
// read, report update and warning as an event. A run sets the heading, then reads the fields one
// at a time and sets the longer report after each, and then either adds the results, warns about a
// zero span or wheel count, or throws NumericOverflow. The tests compare the returned RunEnd, the
// order and number of events and the report text. Since the report grows line by line, the text
// left after an early end is always a prefix of a full input section.
const std::u16string kWorkedExampleReport = joinLines(kWorkedExampleReportLines);
const std::u16string kAllZeroInputLines = joinLines(kAllZeroReportLines);

// Drops the texts and quantities, so that the order of events can be compared as one list.
std::vector<Event::Kind> kinds(const RecordingWindow& window) {
    std::vector<Event::Kind> result;
    for (const Event& e : window.events())
        result.push_back(e.kind);
    return result;
}

TEST(CalculationRun, WritesTheWorkedExampleReport) {
    RecordingWindow window(workedExampleFieldTexts());
    EXPECT_EQ(runCalculation(window), RunEnd::Finished);
    EXPECT_EQ(window.report(), kWorkedExampleReport);
    // One for the heading, seven for the quantities and five for the results.
    EXPECT_EQ(window.count(Event::SetReport), 13u);
    EXPECT_EQ(window.count(Event::Warn), 0u);
}

TEST(CalculationRun, EchoesEachFieldBeforeReadingTheNext) {
    RecordingWindow window(workedExampleFieldTexts());
    ASSERT_EQ(runCalculation(window), RunEnd::Finished);

    // The full list is 1 + 7 * 2 + 5 = 20 events. An implementation that read all fields first
    // would end with the same report but fail here.
    std::vector<Event::Kind> expected{Event::SetReport};
    for (int field = 0; field < 7; ++field) {
        expected.push_back(Event::ReadField);
        expected.push_back(Event::SetReport);
    }
    expected.insert(expected.end(), 5, Event::SetReport);
    // An assertion and not an expectation, because the loop below indexes events by this layout:
    // for i = 6 it takes events 13 and 14.
    ASSERT_EQ(kinds(window), expected);

    // The field read at step i is the i-th quantity, and the set after it holds its line.
    const auto& events = window.events();
    for (std::size_t i = 0; i < kAllQuantities.size(); ++i) {
        const Event& read = events[1 + 2 * i];
        const Event& set = events[2 + 2 * i];
        EXPECT_EQ(read.quantity, kAllQuantities[i]);
        // Each update carries the whole report so far, not just the new line, so it must match the
        // start of the final text.
        EXPECT_EQ(set.text, kWorkedExampleReport.substr(0, set.text.size()));
        EXPECT_TRUE(set.text.ends_with(quantityInfo(kAllQuantities[i]).unitSuffix));
        // Line breaks stand between lines and not after the last. After the first field there are
        // two lines, the heading and Q, and so one break.
        EXPECT_EQ(std::count(set.text.begin(), set.text.end(), u'\n'), static_cast<long>(i + 1));
    }
}

TEST(CalculationRun, WarnsAboutAZeroSpanOrWheelCountAndWritesNoResult) {
    // The texts follow the order of the report lines: Q, Qz, Qc, Qd, L, d, n. The first four are
    // typed in thousands of kilograms, so "10" is reported as 10000 kg. A wheel count of 0.9 loses
    // its fraction and counts as 0, while the distance 0.5 keeps it.
    const struct {
        const char* name;
        std::array<std::u16string, wheelload::kQuantityCount> fields;
        std::u16string report;
    } cases[] = {
        {"all fields empty", {}, kAllZeroInputLines},
        {"wheel count below one",
         {u"10", u"20", u"4", u"0.3", u"22.5", u"1.5", u"0.9"},
         joinLines({u"基本数据如下：", u"起吊重量Q＝10000 kg", u"起重机总重Qz＝20000 kg",
                    u"小车重Qc＝4000 kg", u"吊具重Qd＝300 kg", u"跨度L＝22.5 m",
                    u"吊钩中心线到端梁中心线的最小距离d＝1.5 m", u"吊车轮数n＝0"})},
        {"zero span, fractional distance",
         {u"10", u"20", u"4", u"0.3", u"0", u"0.5", u"4"},
         joinLines({u"基本数据如下：", u"起吊重量Q＝10000 kg", u"起重机总重Qz＝20000 kg",
                    u"小车重Qc＝4000 kg", u"吊具重Qd＝300 kg", u"跨度L＝0 m",
                    u"吊钩中心线到端梁中心线的最小距离d＝0.5 m", u"吊车轮数n＝4"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window(c.fields);
        EXPECT_EQ(runCalculation(window), RunEnd::Warned);
        EXPECT_EQ(window.report(), c.report);
        // Must hold before back() is called, which needs at least one event.
        ASSERT_EQ(window.count(Event::Warn), 1u);
        const Event& warning = window.events().back(); // nothing is written after it
        EXPECT_EQ(warning.kind, Event::Warn);
        EXPECT_EQ(warning.text, u"跨度L或轮数n为零，停止计算");
        EXPECT_EQ(warning.title, u"请检查数据");
        // The heading and all seven quantities are shown before the warning, so the user can see
        // which one is zero.
        EXPECT_EQ(window.count(Event::SetReport), 8u);
    }
}

TEST(CalculationRun, StopsAtAnOverflowKeepingTheLinesWrittenBeforeIt) {
    const struct {
        const char* name;
        std::array<std::u16string, wheelload::kQuantityCount> fields;
        // Counts the heading, so 1 means that no quantity was written and 8 that all seven were.
        // "1e306" in the second field reads well but overflows when scaled by 1000, which leaves
        // the heading and Q: 2 lines.
        std::size_t linesKept;
    } cases[] = {
        {"reading the first field", {u"1e309", u"20", u"4", u"0.3", u"22.5", u"1.5", u"4"}, 1},
        {"scaling the second field", {u"10", u"1e306", u"4", u"0.3", u"22.5", u"1.5", u"4"}, 2},
        {"reading the last field",
         {u"10", u"20", u"4", u"0.3", u"22.5", u"1.5", u"&H1" + std::u16string(300, u'0')},
         7},
        {"in the formulas", {u"10", u"20", u"4", u"0.3", u"1e306", u"1.5", u"1000"}, 8},
        {"PKmin beyond single precision", {u"0", u"1e36", u"0", u"0", u"22.5", u"1.5", u"1"}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window(c.fields);
        EXPECT_THROW(static_cast<void>(runCalculation(window)), NumericOverflow);
        const std::u16string& report = window.report();
        EXPECT_EQ(std::count(report.begin(), report.end(), u'\n'),
                  static_cast<long>(c.linesKept - 1));
        EXPECT_EQ(window.count(Event::SetReport), c.linesKept);
        EXPECT_EQ(window.count(Event::Warn), 0u);
        // An overflowed value must stop the run before it is formatted, not appear in the report
        // as text.
        EXPECT_EQ(report.find(u"inf"), std::u16string::npos);
        EXPECT_FALSE(report.ends_with(u"\r\n"));
    }

    // The lines kept are exactly those a complete run starts with.
    RecordingWindow window({u"10", u"1e306"});
    EXPECT_THROW(static_cast<void>(runCalculation(window)), NumericOverflow);
    EXPECT_EQ(window.report(), u"基本数据如下：\r\n起吊重量Q＝10000 kg");
}

TEST(CalculationRun, ReplacesTheWholeReportEachTime) {
    RecordingWindow window(workedExampleFieldTexts());
    // Stands for text already in the report box, which must not survive the run.
    window.setReportText(u"typed by the user\r\nsecond line");
    EXPECT_EQ(runCalculation(window), RunEnd::Finished);
    EXPECT_EQ(window.report(), kWorkedExampleReport);

    window.setField(Quantity::L, u"");
    EXPECT_EQ(runCalculation(window), RunEnd::Warned);
    EXPECT_TRUE(window.report().starts_with(u"基本数据如下：\r\n起吊重量Q＝10000 kg"));
    // The previous run left a full set of results. Ending at the wheel count shows that they went,
    // although this run wrote none of its own.
    EXPECT_TRUE(window.report().ends_with(u"吊车轮数n＝4"));
    EXPECT_EQ(window.report().find(u"计算结果如下："), std::u16string::npos);

    window.setField(Quantity::L, u"22.5");
    EXPECT_EQ(runCalculation(window), RunEnd::Finished);
    EXPECT_EQ(window.report(), kWorkedExampleReport);
}

TEST(CalculationRun, WritesNegativeLoadsWithAMinusSign) {
    // The distance, 22.5, exceeds the span, 1.5, which is what turns a load negative.
    RecordingWindow window({u"10", u"20", u"4", u"0.3", u"1.5", u"22.5", u"4"});
    EXPECT_EQ(runCalculation(window), RunEnd::Finished);
    // The line breaks on both sides tie the match to a whole line, so no other digits or unit can
    // stand beside it.
    EXPECT_NE(window.report().find(u"\r\n＝-96100 kg\r\n"), std::u16string::npos);
}

} // namespace
} // namespace wheelload
