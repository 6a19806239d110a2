// SPDX-License-Identifier: MIT
#include "BandedPaintStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <functional>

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

// Paints what `paint` draws over `whole` in tiles no longer or wider than a band, each in an
// image of its own; false, having painted nothing, where it cannot or need not. A bar across
// the band's width is cut along its length only.
bool paintInBands(QPainter& painter, const QRect& whole,
                  const std::function<void(QPainter&)>& paint) {
    const int scale = wholeScale(painter);
    // An outline stroked along a band gives two spans a device row, one for each side, in one
    // fill; so does one stroked across it a device column, an antialiased line a span for each
    // pixel it touches.
    const int bandLength =
        scale == 0 ? 0 : ((kThreadedFillSpans - 1) / 2 - kStrokeOverhang) / scale;
    if (bandLength < 1 || (whole.width() <= bandLength && whole.height() <= bandLength))
        return false;
    for (int top = 0; top < whole.height(); top += bandLength) {
        for (int left = 0; left < whole.width(); left += bandLength) {
            const QRect band(whole.left() + left, whole.top() + top,
                             std::min(bandLength, whole.width() - left),
                             std::min(bandLength, whole.height() - top));
            QImage image(band.size() * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            QPainter bandPainter(&image);
            bandPainter.setRenderHints(painter.renderHints());
            bandPainter.setPen(painter.pen());
            bandPainter.setBrush(painter.brush());
            bandPainter.setFont(painter.font());
            bandPainter.translate(-band.topLeft());
            paint(bandPainter);
            bandPainter.end();
            painter.drawImage(band.topLeft(), image);
        }
    }
    return true;
}

} // namespace

BandedPaintStyle::BandedPaintStyle(QStyle* style) : QProxyStyle(style) {}

void BandedPaintStyle::drawComplexControl(ComplexControl control,
                                          const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const auto paint = [&](QPainter& band) {
        QProxyStyle::drawComplexControl(control, option, &band, widget);
    };
    if (control != CC_ScrollBar || !bar ||
        !paintInBands(*painter, option->rect, paint))
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void BandedPaintStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto paint = [&](QPainter& band) {
        QProxyStyle::drawPrimitive(element, option, &band, widget);
    };
    if ((element != PE_FrameLineEdit && element != PE_FrameFocusRect) ||
        !paintInBands(*painter, option->rect, paint))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}
