// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"

#include <QRect>

#include <span>
#include <string_view>

// Where every control of the main window stands, as data; what they say is FormTexts'.
// Positions are in twips (1/1440 inch) from the top-left corner of the control's container,
// as the layout was drawn; at 15 twips a pixel they become Qt's logical pixels, which Qt
// scales with the screen. Nothing here creates a widget.
namespace formlayout {

inline constexpr int kTwipsPerPixel = 15;
// The pixel size of the application font; the boxes below were drawn for it.
inline constexpr int kApplicationFontPixels = 12;
// The font's own lines are one em tall, which suits the fixed captions; the notes and the report,
// of many lines, set theirs this far apart.
inline constexpr int kSpacedLinePercent = 140;

enum class Container { Window, CraneFrame, DisFrame };

struct Placement {
    std::string_view name; // the control's object name
    Container container;
    int left, top, width, height; // twips
};

// One editable field and the caption that names it, by their object names.
struct FieldSpec {
    wheelload::Quantity quantity;
    std::string_view comboName;
    std::string_view captionName;
};

inline constexpr int kClientWidthTwips = 9375;
inline constexpr int kClientHeightTwips = 6465;

std::span<const Placement> placements();
const Placement& placement(std::string_view name);
QRect pixelRect(const Placement& placement);
QSize clientPixelSize();

std::span<const FieldSpec> fields(); // in reading order
const FieldSpec& field(wheelload::Quantity quantity);

} // namespace formlayout
