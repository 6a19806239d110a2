// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The style it wraps, unchanged but for how it paints a long scroll bar, a tall field frame and
// a tall focus rectangle: in short bands, each through an image of its own, so that the window
// paints on its one thread. Qt's raster engine hands every fill of 96 spans or more to its thread
// pool, starts the pool's threads at the first one and waits on them at each; the report box's
// bars, the focus frame round the whole box and the focus rectangle round the schematic are such
// fills. A vertical bar and a frame come out the same to the pixel, give or take a level;
// on a horizontal bar a pixel or two where a band ends may be a shade apart. Where a band could
// not be copied back as drawn (a fractional scale, a rotated or translucent painter) the control
// is painted as the wrapped style paints it. Owns the wrapped style.
class BandedPaintStyle : public QProxyStyle {
public:
    explicit BandedPaintStyle(QStyle* style);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
