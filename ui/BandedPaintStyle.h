// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The style it wraps, but for how it paints long scroll bars, tall field frames and focus
// rectangles: in tiles, each through an image of its own.
// So that the window paints on its one thread: Qt 6.4's raster engine hands every fill of 96
// spans or more to its thread pool, starts the pool's threads at the first and waits on them at
// each, and the report's bars, its focus frame and the schematic's focus rectangle are such fills.
// - A vertical bar and a frame come out the same to a level of grey; on a horizontal bar a pixel
//   or two where a tile ends may be a shade apart.
// - Where a tile could not be copied back as drawn (a fractional scale, a rotated or translucent
//   painter) the control is painted as the wrapped style paints it.
// - Owns the wrapped style.
class BandedPaintStyle : public QProxyStyle {
public:
    explicit BandedPaintStyle(QStyle* style);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
