// SPDX-License-Identifier: MIT
#include "BandedScrollBarStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

// Qt 6's raster engine fills this many spans or more at once on its thread pool.
constexpr int kThreadedFillSpans = 96;
// Device pixels that a line stroked up to a band's end still reaches past it.
constexpr int kStrokeOverhang = 4;

// Device pixels per logical one, where the painter only moves and scales by a whole factor
// alike in both directions and draws opaquely over what is there; 0 elsewhere.
int wholeScale(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22() ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    const double scale = transform.m11();
    return scale >= 1 && scale == std::floor(scale) ? static_cast<int>(scale) : 0;
}

} // namespace

BandedScrollBarStyle::BandedScrollBarStyle(QStyle* style) : QProxyStyle(style) {}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const int scale = control == CC_ScrollBar && bar ? wholeScale(*painter) : 0;
    const QRect whole = option->rect;
    const bool vertical = bar && bar->orientation == Qt::Vertical;
    const int length = vertical ? whole.height() : whole.width();
    // An outline stroked along a band gives two spans a device row, one for each side, in one
    // fill.
    const int bandLength =
        scale == 0 ? 0 : ((kThreadedFillSpans - 1) / 2 - kStrokeOverhang) / scale;
    if (bandLength < 1 || length <= bandLength) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    for (int start = 0; start < length; start += bandLength) {
        const int size = std::min(bandLength, length - start);
        const QRect band = vertical
                               ? QRect(whole.left(), whole.top() + start, whole.width(), size)
                               : QRect(whole.left() + start, whole.top(), size, whole.height());
        QImage image(band.size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter bandPainter(&image);
        bandPainter.setRenderHints(painter->renderHints());
        bandPainter.setPen(painter->pen());
        bandPainter.setBrush(painter->brush());
        bandPainter.setFont(painter->font());
        bandPainter.translate(-band.topLeft());
        QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        bandPainter.end();
        painter->drawImage(band.topLeft(), image);
    }
}
