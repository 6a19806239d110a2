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
// Device pixels that a line stroked up to a tile's end still reaches past it.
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

// Paints what `paint` draws over `whole` in square tiles, each in an image of its own; false,
// having painted nothing, where it cannot or need not. A bar no wider than a tile is cut along
// its length only.
bool paintInTiles(QPainter& painter, const QRect& whole,
                  const std::function<void(QPainter&)>& paint) {
    const int scale = wholeScale(painter);
    // An outline stroked down a tile gives two spans a device row, one for each side, in one
    // fill; one stroked across it, an antialiased line, a span for each pixel it touches.
    const int tileSide =
        scale == 0 ? 0 : ((kThreadedFillSpans - 1) / 2 - kStrokeOverhang) / scale;
    if (tileSide < 1 || (whole.width() <= tileSide && whole.height() <= tileSide))
        return false;
    for (int top = 0; top < whole.height(); top += tileSide) {
        for (int left = 0; left < whole.width(); left += tileSide) {
            const QRect tile(whole.left() + left, whole.top() + top,
                             std::min(tileSide, whole.width() - left),
                             std::min(tileSide, whole.height() - top));
            QImage image(tile.size() * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            QPainter tilePainter(&image);
            tilePainter.setRenderHints(painter.renderHints());
            tilePainter.setPen(painter.pen());
            tilePainter.setBrush(painter.brush());
            tilePainter.setFont(painter.font());
            tilePainter.translate(-tile.topLeft());
            paint(tilePainter);
            tilePainter.end();
            painter.drawImage(tile.topLeft(), image);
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
    const auto paint = [&](QPainter& tile) {
        QProxyStyle::drawComplexControl(control, option, &tile, widget);
    };
    if (control != CC_ScrollBar || !bar ||
        !paintInTiles(*painter, option->rect, paint))
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void BandedPaintStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto paint = [&](QPainter& tile) {
        QProxyStyle::drawPrimitive(element, option, &tile, widget);
    };
    if ((element != PE_FrameLineEdit && element != PE_FrameFocusRect) ||
        !paintInTiles(*painter, option->rect, paint))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}
