// SPDX-License-Identifier: MIT
#pragma once

#include "WheelLoadInput.h"
#include "WheelLoadResult.h"
#include "enumIndexed.h"

#include <array>
#include <string_view>

namespace wheelload {

// Which of the four wheel loads, in report order.
enum class WheelLoad { PMmax, PMmin, PKmax, PKmin };

struct WheelLoadText {
    WheelLoad load;
    std::u16string_view label;   // ends in the full-width "＝"
    std::u16string_view formula; // ASCII, one blank either side of every operator
};

// Indexed by WheelLoad.
inline constexpr std::array<WheelLoadText, 4> kWheelLoadTexts{{
    {WheelLoad::PMmax, u"吊车满载最大轮压PMmax＝",
     u"(Qz - Qc) / n + (Q + Qd + Qc) * (L - d) * 2 / (n * L)"},
    {WheelLoad::PMmin, u"吊车满载最小轮压PMmin＝",
     u"(Qz - Qc) / n + (Q + Qd + Qc) * d * 2 / (n * L)"},
    {WheelLoad::PKmax, u"吊车空载最大轮压PKmax＝",
     u"(Qz - Qc) / n + (Qd + Qc) * (L - d) * 2 / (n * L)"},
    {WheelLoad::PKmin, u"吊车空载最小轮压PKmin＝", u"(Qz - Qc) / n + (Qd + Qc) * d * 2 / (n * L)"},
}};
static_assert(isIndexedBy(kWheelLoadTexts, &WheelLoadText::load));

// The warning shown when the guard refuses.
inline constexpr std::u16string_view kZeroGuardPrompt = u"跨度L或轮数n为零，停止计算";
inline constexpr std::u16string_view kZeroGuardTitle = u"请检查数据";

// False when the span or the wheel count is zero, the one input the formulas refuse.
bool passesZeroGuard(const WheelLoadInput& input);

// The four wheel loads by the lever rule: the crane's own weight without the trolley rests
// equally on all n wheels; the moving load at distance d from one rail gives that rail the
// share (L - d) / L and the other d / L, spread over n / 2 wheels each. Each result is one chain
// of double operations in a fixed order, which fixes the last bits the report shows. Expects an
// input that passed the guard. Throws NumericOverflow when any step leaves the double range or
// PKmin the single-precision range.
WheelLoadResult computeWheelLoads(const WheelLoadInput& input);

} // namespace wheelload
