// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"

#include <QRect>

#include <span>
#include <string_view>

// Where every control of the main window stands, and the captions it shows, as data.
// Positions are in twips (1/1440 inch) from the top-left corner of the control's container,
// as the layout was drawn; at 15 twips a pixel they become Qt's logical pixels, which Qt
// scales with the screen. Nothing here creates a widget.
namespace formlayout {

inline constexpr int kTwipsPerPixel = 15;
// The pixel size of the application font; the boxes below were drawn for it.
inline constexpr int kApplicationFontPixels = 12;

enum class Container { Window, CraneFrame, DisFrame };

struct Placement {
    std::string_view name; // the control's object name
    Container container;
    int left, top, width, height; // twips
};

// One editable field and the caption that names it.
struct FieldSpec {
    wheelload::Quantity quantity;
    std::string_view comboName;
    std::string_view captionName;
    std::u16string_view caption;
};

inline constexpr int kClientWidthTwips = 9375;
inline constexpr int kClientHeightTwips = 6465;

std::span<const Placement> placements();
const Placement& placement(std::string_view name);
QRect pixelRect(const Placement& placement);
QSize clientPixelSize();

std::span<const FieldSpec> fields(); // in reading order
const FieldSpec& field(wheelload::Quantity quantity);

inline constexpr std::u16string_view kWindowTitle = u"吊车轮压计算";
inline constexpr std::u16string_view kCalculateCaption = u"计算";
inline constexpr std::u16string_view kClearCaption = u"清空";
inline constexpr std::u16string_view kQuitCaption = u"退出";
inline constexpr std::u16string_view kThanks =
    u"特别鸣谢：吊车梁设计中计算吊车轮压的杠杆原理法——移动荷载按其到两侧轨道的距离分配。";
inline constexpr std::u16string_view kAbout =
    u"吊车轮压计算 1.0 版，2026年12月18日发布，适用于吊车组合设计满载、空载时的轮压计算";
inline constexpr std::u16string_view kSchematicName = u"吊车示意图";
inline constexpr std::u16string_view kSchematicDescription =
    u"吊车横剖面：两侧柱牛腿上的吊车梁、端梁、桥架与电动葫芦；"
    u"左轨道中心线到吊钩为 L−d，吊钩到右轨道中心线为 d";
inline constexpr std::u16string_view kReportName = u"计算结果";
inline constexpr std::u16string_view kReportUpdatedNotice = u"计算结果已更新";

} // namespace formlayout
