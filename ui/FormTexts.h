// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"
#include "projectFacts.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Every text the window shows or speaks, in one place; the report's own texts and the zero
// warning are the wheel-load library's. Where each one stands is FormLayout's.
namespace formtexts {

inline constexpr std::u16string_view kWindowTitle = projectfacts::kDisplayName;

// The captions of the fields, indexed by Quantity.
inline constexpr std::array<std::u16string_view, 7> kFieldCaptions{
    u"起吊重量Q......(t)：",
    u"起重机总重(包括小车)Qz......(t)：",
    u"小车重Qc......(t)：",
    u"吊具重Qd......(t)：",
    u"跨度L......(m)：",
    u"吊钩中心线到端梁中心线的最小距离 d......(m)：",
    u"吊车轮数n......：",
};
static_assert(kFieldCaptions.size() == wheelload::kAllQuantities.size());

constexpr std::u16string_view fieldCaption(wheelload::Quantity quantity) {
    return kFieldCaptions[static_cast<std::size_t>(quantity)];
}

inline constexpr std::u16string_view kCalculateCaption = u"计算";
inline constexpr std::u16string_view kClearCaption = u"清空";
inline constexpr std::u16string_view kQuitCaption = u"退出";

// The two notes: the thanks beside the schematic, the program's line at the foot.
inline constexpr std::u16string_view kThanks =
    u"特别鸣谢：吊车梁设计中计算吊车轮压的杠杆原理法——移动荷载按其到两侧轨道的距离分配。";

// The program's line names the release, whose facts have their one home in the build.
inline std::u16string aboutLine() {
    using namespace projectfacts;
    std::u16string line{kDisplayName};
    line.append(u" ").append(kShortVersion).append(u" 版，");
    line.append(kReleaseYear).append(u"年").append(kReleaseMonth).append(u"月");
    line.append(kReleaseDay).append(u"日发布，适用于吊车组合设计满载、空载时的轮压计算");
    return line;
}

// What a screen reader says of the controls that show no text of their own.
inline constexpr std::u16string_view kSchematicName = u"吊车示意图";
inline constexpr std::u16string_view kSchematicDescription =
    u"吊车横剖面：两侧柱牛腿上的吊车梁、端梁、桥架与电动葫芦；"
    u"左轨道中心线到吊钩为 L−d，吊钩到右轨道中心线为 d";
inline constexpr std::u16string_view kReportName = u"计算结果";
inline constexpr std::u16string_view kReportUpdatedNotice = u"计算结果已更新";

// The box that tells that a numeric overflow stopped a run.
inline constexpr std::u16string_view kOverflowTitle = u"计算错误";
inline constexpr std::u16string_view kOverflowPrompt = u"数值溢出，计算已停止。请检查输入的数据。";

// The browser's page once 退出 has ended the program there: a tab cannot close itself, and a
// blank one would look like a fault. The link loads the page, and so the program, anew.
inline std::u16string endedPageHeading() {
    return std::u16string{projectfacts::kDisplayName}.append(u"已退出");
}
inline constexpr std::u16string_view kEndedPageHint =
    u"程序已结束。要再次使用，请刷新本页（F5），或点击下面的“重新开始”。";
inline constexpr std::u16string_view kEndedPageRestart = u"重新开始";

// The one button of every message box, set even where Qt's own Chinese translation is missing.
inline constexpr std::u16string_view kOkButtonText = u"确定";

} // namespace formtexts
