// SPDX-License-Identifier: MIT
#include "FormLayout.h"

#include "enumIndexed.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace formlayout {
namespace {

using enum Container;
using wheelload::Quantity;

// One control a row, in tab order: its name, its container, then left, top, width and height in
// twips from the top-left corner of the container. The names are those of the form the layout
// was drawn in: QLab(i) and DisLab(i) the captions of the crane's and the distances' fields,
// CraneFrame and DisFrame their group frames, TarvoLab the thanks, AboutLab the program's line,
// MainPic the schematic, OutputTxt the report.
// clang-format off
constexpr Placement kPlacements[]{
    {"CraneFrame", Window,      120, 2040, 4695, 1695},
    {"QLab(0)",    CraneFrame,  360,  240, 2775,  300},
    {"QCombo",     CraneFrame, 3480,  240, 1095,  300},
    {"QLab(1)",    CraneFrame,  120,  600, 3015,  300},
    {"QZCombo",    CraneFrame, 3480,  600, 1095,  300},
    {"QLab(2)",    CraneFrame,  360,  960, 2775,  300},
    {"QCCombo",    CraneFrame, 3480,  960, 1095,  300},
    {"QLab(3)",    CraneFrame,  360, 1320, 2775,  300},
    {"QDCombo",    CraneFrame, 3480, 1320, 1095,  300},
    {"DisFrame",   Window,      120, 3840, 4695, 1575},
    {"DisLab(0)",  DisFrame,    120,  240, 3015,  300},
    {"DisLab(1)",  DisFrame,    120,  600, 3015,  375},
    {"DisLab(2)",  DisFrame,    120, 1200, 3015,  300},
    {"LCombo",     DisFrame,   3480,  240, 1095,  300},
    {"dCombo",     DisFrame,   3480,  720, 1095,  300},
    {"nCombo",     DisFrame,   3480, 1200, 1095,  300},
    {"CalBtn",     Window,      720, 5520, 1095,  375},
    {"ClsBtn",     Window,     1800, 5520, 1095,  375},
    {"QuitBtn",    Window,     2880, 5520, 1095,  375},
    {"OutputTxt",  Window,     4920, 2040, 4335, 3855},
    {"AboutLab",   Window,      120, 6120, 9015,  255},
    {"MainPic",    Window,      120,  120, 6975, 1815},
    {"TarvoLab",   Window,     7200,  120, 2055, 1815},
};
// clang-format on

// Indexed by Quantity.
constexpr FieldSpec kFields[]{
    {Quantity::Q, "QCombo", "QLab(0)"},
    {Quantity::Qz, "QZCombo", "QLab(1)"},
    {Quantity::Qc, "QCCombo", "QLab(2)"},
    {Quantity::Qd, "QDCombo", "QLab(3)"},
    {Quantity::L, "LCombo", "DisLab(0)"},
    {Quantity::d, "dCombo", "DisLab(1)"},
    {Quantity::n, "nCombo", "DisLab(2)"},
};
static_assert(wheelload::isIndexedBy(kFields, &FieldSpec::quantity));
static_assert(std::size(kFields) == wheelload::kAllQuantities.size());

constexpr int toPixels(int twips) {
    return twips / kTwipsPerPixel;
}

// The layout was drawn on a 15-twip grid; a value off it would lose a fraction of a pixel.
static_assert(std::ranges::all_of(kPlacements, [](const Placement& p) {
    return (p.left | p.top | p.width | p.height) >= 0 && p.left % kTwipsPerPixel == 0 &&
           p.top % kTwipsPerPixel == 0 && p.width % kTwipsPerPixel == 0 &&
           p.height % kTwipsPerPixel == 0;
}));

} // namespace

std::span<const Placement> placements() {
    return kPlacements;
}

const Placement& placement(std::string_view name) {
    const auto found = std::ranges::find(kPlacements, name, &Placement::name);
    if (found == std::end(kPlacements))
        throw std::logic_error("no placement for a control of that name");
    return *found;
}

QRect pixelRect(const Placement& p) {
    return {toPixels(p.left), toPixels(p.top), toPixels(p.width), toPixels(p.height)};
}

QSize clientPixelSize() {
    return {toPixels(kClientWidthTwips), toPixels(kClientHeightTwips)};
}

std::span<const FieldSpec> fields() {
    return kFields;
}

const FieldSpec& field(wheelload::Quantity quantity) {
    return kFields[static_cast<std::size_t>(quantity)];
}

} // namespace formlayout
