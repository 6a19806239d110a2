// SPDX-License-Identifier: MIT
#include "runCalculation.h"

#include "WheelLoadInput.h"
#include "formatNumber.h"
#include "keptValue.h"
#include "readFieldNumber.h"
#include "wheelLoads.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace wheelload {
namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";
constexpr std::u16string_view kInputHeading = u"基本数据如下：";
constexpr std::u16string_view kResultHeading = u"计算结果如下：";

// formatNumber writes ASCII only, so widening is one code unit for one character.
std::u16string widen(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// Each append is one get and one set of the report, so that the window shows every line as soon
// as it is known and nothing is kept aside from the report itself.
void appendToReport(CalculationWindow& window, std::initializer_list<std::u16string_view> pieces) {
    std::u16string report = window.reportText();
    for (const auto piece : pieces)
        report += piece;
    window.setReportText(report);
}

} // namespace

RunEnd runCalculation(CalculationWindow& window) {
    window.setReportText(kInputHeading);

    WheelLoadInput input;
    for (const Quantity quantity : kAllQuantities) {
        const QuantityInfo& info = quantityInfo(quantity);
        const double kept = keptValue(quantity, readFieldNumber(window.fieldText(quantity)));
        input[quantity] = kept;
        appendToReport(window,
                       {kLineBreak, info.reportLabel, widen(formatNumber(kept)), info.unitSuffix});
    }

    if (!passesZeroGuard(input)) {
        window.showWarning(kZeroGuardPrompt, kZeroGuardTitle);
        return RunEnd::Warned;
    }

    const WheelLoadResult result = computeWheelLoads(input);
    // Indexed by WheelLoad, as kWheelLoadTexts is.
    const std::array<std::string, 4> values{formatNumber(result.PMmax), formatNumber(result.PMmin),
                                            formatNumber(result.PKmax), formatNumber(result.PKmin)};
    appendToReport(window, {kLineBreak, kLineBreak, kResultHeading});
    for (const WheelLoadText& text : kWheelLoadTexts) {
        appendToReport(window, {kLineBreak, text.label, kLineBreak, text.formula, kLineBreak, u"＝",
                                widen(values[static_cast<std::size_t>(text.load)]), u" kg"});
    }
    return RunEnd::Finished;
}

} // namespace wheelload
