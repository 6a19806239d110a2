// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The style it wraps, unchanged but for how it paints a long scroll bar: in short bands, each
// through an image of its own. A vertical bar comes out the same to the pixel; on a horizontal
// one a pixel or two where a band ends may be a shade apart. Qt's raster engine hands
// every fill of 96 spans or more to its thread pool, starts the pool's threads at the first one
// and waits on them at each; the report box's bars are such fills, so the window's first frame
// would wait for threads to start, in a program that otherwise paints on its one thread. Where a
// band could not be copied back as drawn (a fractional scale, a rotated or translucent painter)
// the bar is painted as the wrapped style paints it. Owns the wrapped style.
class BandedScrollBarStyle : public QProxyStyle {
public:
    explicit BandedScrollBarStyle(QStyle* style);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};
