// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The style it wraps, but for how it paints long scroll bars, tall field frames and focus
// rectangles: a tile at a time, through an image of the control.
// So that the window paints on its one thread: Qt's raster engine (6.4 to 6.11 alike) hands
// every fill of 96 spans or more to its thread pool, starts the pool's threads at the first and
// waits on them at each, and the report's bars, its focus frame and the schematic's focus
// rectangle are such fills.
// - Comes out as the wrapped style paints it, but that a translucent pixel may be a level or
//   two of grey apart.
// - Where a tile could not be copied back as drawn (a fractional scale, a rotated or translucent
//   painter) the control is painted as the wrapped style paints it.
// - Owns the wrapped style.
class BandedPaintStyle : public QProxyStyle {
public:
    explicit BandedPaintStyle(QStyle* style);

    // A tile's side in logical pixels at a whole scale of device pixels to logical ones; 0 for
    // none. The Qt the program runs on decides it.
    static int tileSide(int scale);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
