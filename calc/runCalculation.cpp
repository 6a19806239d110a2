#include "runCalculation.h"

#include "WheelLoadInput.h"
#include "formatNumber.h"
#include "keptValue.h"
#include "readFieldNumber.h"
#include "wheelLoads.h"

#include <initializer_list>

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

std::u16string formattedResult(const WheelLoadResult& result, WheelLoad load) {
    switch (load) {
    case WheelLoad::PMmax:
        return widen(formatNumber(result.PMmax));
    case WheelLoad::PMmin:
        return widen(formatNumber(result.PMmin));
    case WheelLoad::PKmax:
        return widen(formatNumber(result.PKmax));
    case WheelLoad::PKmin:
        return widen(formatNumber(result.PKmin));
    }
    return {}; // unreachable: every load is handled above
}

} // namespace

void runCalculation(CalculationWindow& window) {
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
        return;
    }

    const WheelLoadResult result = computeWheelLoads(input);
    appendToReport(window, {kLineBreak, kLineBreak, kResultHeading});
    for (const WheelLoadText& text : kWheelLoadTexts) {
        appendToReport(window, {kLineBreak, text.label, kLineBreak, text.formula, kLineBreak, u"＝",
                                formattedResult(result, text.load), u" kg"});
    }
}

} // namespace wheelload
