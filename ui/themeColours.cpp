// SPDX-License-Identifier: MIT
#include "themeColours.h"

#include <algorithm>
#include <cmath>

namespace themecolours {
namespace {

const QColor kFieldBackground(255, 255, 192);
const QColor kFieldText(0, 0, 0);
const QColor kInformationText(0, 0, 255);
const QColor kDrawingLines(0, 0, 0);

// A colour of the layout that has to change changes far enough to read comfortably (WCAG's
// enhanced 7:1), not just to scrape past the minimum: thin 12-pixel strokes, smoothed at their
// edges, read as lighter than their colour.
constexpr double kChangedContrast = 7.0;

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// In whole 8-bit channels, as the colour is painted, so that a contrast reached here is reached
// on the screen.
QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

// The colour with the least share of white (against a dark other colour) or black (against a
// light one) mixed in that is good enough; all of it if even that falls short.
template <typename GoodEnough>
QColor movedFrom(const QColor& colour, const QColor& other, GoodEnough goodEnough) {
    const QColor away = contrastRatio(Qt::white, other) >= contrastRatio(Qt::black, other)
                            ? QColor(Qt::white)
                            : QColor(Qt::black);
    double low = 0;
    double high = 1;
    for (int step = 0; step < 24; ++step) {
        const double middle = (low + high) / 2;
        (goodEnough(mixed(colour, away, middle)) ? high : low) = middle;
    }
    return mixed(colour, away, high);
}

QColor movedToContrast(const QColor& colour, const QColor& other, double wanted) {
    return movedFrom(colour, other,
                     [&](const QColor& moved) { return contrastRatio(moved, other) >= wanted; });
}

// How Qt 6.4's Fusion derives what it outlines a control with from the control's palette (the
// readability tests' fusionStillOutlinesWithTheWindowDarkened tells when it no longer does): the
// outline is the Window colour darkened by this factor, a frame round a scroll area draws it
// lightened by the next, and a scroll bar draws it at this opacity over its groove, which is the
// Button colour lightened by Fusion's button factor, less saturated, and then darkened.
constexpr int kFusionOutlineDarker = 140;
constexpr int kFusionScrollAreaFrameLighter = 108;
constexpr int kFusionBarOutlineAlpha = 180;
constexpr int kFusionGrooveDarker = 105;

QColor fusionGroove(const QColor& button) {
    QColor colour = button.lighter(100 + std::max(1, (180 - qGray(button.rgb())) / 6));
    colour.setHsv(colour.hue(), static_cast<int>(colour.saturation() * 0.75), colour.value());
    return colour.darker(kFusionGrooveDarker);
}

QColor over(const QColor& under, const QColor& colour, int alpha) {
    return mixed(under, colour, alpha / 255.0);
}

// The outline's colours as Fusion shows them, each against what it is seen on.
enum class Backdrop { Window, Groove };
struct OutlineView {
    int lighter; // percent, as Fusion lightens the outline for it
    int alpha;   // the outline's opacity over the backdrop it is drawn on
    Backdrop drawnOn;
    Backdrop seenOn;
};
constexpr OutlineView kOutlineViews[] = {
    // a button's or a field's outline
    {100, 255, Backdrop::Window, Backdrop::Window},
    // a scroll area's frame
    {kFusionScrollAreaFrameLighter, 255, Backdrop::Window, Backdrop::Window},
    // a scroll bar's groove edge, and the line round its handle
    {100, kFusionBarOutlineAlpha, Backdrop::Groove, Backdrop::Window},
    {100, kFusionBarOutlineAlpha, Backdrop::Groove, Backdrop::Groove},
};

// A little past the minimum, so that the painter's rounding of a translucent line and the
// groove's shading cannot take it below.
constexpr double kChangedOutlineContrast = 3.5;

// The least contrast any view of the outline that a control of Window colour `outlined` has.
double outlineContrast(const QColor& outlined, const QColor& window, const QColor& groove) {
    const QColor outline = outlined.darker(kFusionOutlineDarker);
    double least = 21;
    for (const OutlineView& view : kOutlineViews) {
        const auto colourOf = [&](Backdrop backdrop) {
            return backdrop == Backdrop::Window ? window : groove;
        };
        const QColor seen = over(colourOf(view.drawnOn), outline.lighter(view.lighter), view.alpha);
        least = std::min(least, contrastRatio(seen, colourOf(view.seenOn)));
    }
    return least;
}

QColor legibleOn(const QColor& colour, const QColor& background, double needed) {
    if (contrastRatio(colour, background) >= needed)
        return colour;
    return movedToContrast(colour, background, std::max(needed, kChangedContrast));
}

} // namespace

double relativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette fieldPalette(QPalette palette) {
    palette = outlinedPalette(palette);
    // Base and Text together: a theme's own text colour was chosen for its own base colour, and
    // a dark theme's light grey text vanishes on the yellow.
    palette.setColor(QPalette::Base, kFieldBackground);
    palette.setColor(QPalette::Text, kFieldText);
    // Every other colour set as it is: a widget then takes this very palette rather than a copy
    // merged with what it inherits, so the fields all share one, and Fusion, which keeps a
    // field's drawn frame per palette, draws it once for all seven.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}

QColor noteColour(const QPalette& palette) {
    return legibleOn(kInformationText, palette.color(QPalette::Window), kTextContrast);
}

QColor drawingLineColour(const QPalette& palette) {
    // The drawing's letters L−d and d are strokes, so its lines are held to text contrast.
    return legibleOn(kDrawingLines, palette.color(QPalette::Window), kTextContrast);
}

QColor frameLineColour(const QPalette& palette) {
    const QColor dark = palette.color(QPalette::Dark);
    const QColor window = palette.color(QPalette::Window);
    // Moved as far as Fusion's own palette has it, not just to the minimum.
    constexpr double kChangedFrameContrast = 2.0;
    return contrastRatio(dark, window) >= kFrameContrast
               ? dark
               : movedToContrast(dark, window, kChangedFrameContrast);
}

QPalette outlinedPalette(QPalette palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor groove = fusionGroove(palette.color(QPalette::Button));
    if (outlineContrast(window, window, groove) >= kGraphicContrast)
        return palette;
    // Every group alike: the outline stands out as much in a window without the focus.
    palette.setColor(QPalette::Window, movedFrom(window, window, [&](const QColor& moved) {
                         return outlineContrast(moved, window, groove) >= kChangedOutlineContrast;
                     }));
    return palette;
}

QPalette withLegibleSelection(QPalette palette) {
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        const QColor selection = palette.color(group, QPalette::Highlight);
        if (contrastRatio(text, selection) >= kTextContrast)
            continue;
        // Under white text the selection colour darkens, under black text it lightens.
        palette.setColor(group, QPalette::Highlight,
                         movedToContrast(selection, text, kChangedContrast));
    }
    return palette;
}

} // namespace themecolours
