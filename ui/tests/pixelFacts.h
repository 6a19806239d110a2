// SPDX-License-Identifier: MIT
#pragma once

#include "themeColours.h"

#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

// Facts read from a widget's rendered pixels, as a person would judge them: the colour most of
// an area shows (its background), the colour in it that stands out most from that (the core of
// a glyph or a line), and where such pixels lie. Areas are in the image's pixels.
namespace pixelfacts {

// The fields' light yellow, as the layout has it, written here apart from the code that sets it.
inline const QColor kFieldYellow(255, 255, 192);

inline QImage rendered(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of an area, less those in a hole in it.
inline QList<QColor> pixelsOf(const QImage& image, const QRect& area, const QRect& hole = QRect()) {
    QList<QColor> pixels;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!hole.contains(x, y))
                pixels << QColor::fromRgb(image.pixel(x, y));
    return pixels;
}

inline QColor mostCommon(const QList<QColor>& pixels) {
    QHash<QRgb, int> counts;
    for (const QColor& pixel : pixels)
        ++counts[pixel.rgb()];
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount)
            std::tie(most, mostCount) = std::pair(it.key(), it.value());
    return QColor::fromRgb(most);
}

inline QColor mostContrasting(const QList<QColor>& pixels, const QColor& background) {
    QColor best = background;
    double bestRatio = 1;
    for (const QColor& pixel : pixels) {
        const double ratio = themecolours::contrastRatio(pixel, background);
        if (ratio > bestRatio)
            std::tie(best, bestRatio) = std::pair(pixel, ratio);
    }
    return best;
}

inline QColor backgroundOf(const QImage& image, const QRect& area) {
    return mostCommon(pixelsOf(image, area));
}

inline QColor mostContrasting(const QImage& image, const QRect& area, const QColor& background) {
    return mostContrasting(pixelsOf(image, area), background);
}

// The contrast of the area's most outstanding pixel against the area's background.
inline double contrastIn(const QImage& image, const QRect& area) {
    const QColor background = backgroundOf(image, area);
    return themecolours::contrastRatio(mostContrasting(image, area, background), background);
}

// The bounding box of the pixels that stand out from the background by at least the ratio.
inline QRect inkBounds(const QImage& image, const QRect& area, const QColor& background,
                       double ratio) {
    QRect bounds;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (themecolours::contrastRatio(QColor::fromRgb(image.pixel(x, y)), background) >=
                ratio)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Where the combo box's style draws its drop-down arrow, in the combo box's pixels, less two
// pixels all round to keep clear of the lines that may part it from the text.
inline QRect arrowBox(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    return combo->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo)
        .adjusted(2, 2, -2, -2);
}

inline QString describe(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

} // namespace pixelfacts
