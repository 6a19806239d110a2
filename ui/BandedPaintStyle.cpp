// SPDX-License-Identifier: MIT
#include "BandedPaintStyle.h"

#include <QImage>
#include <QLibraryInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionSlider>
#include <QVersionNumber>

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

// Paints what `paint` draws over `whole` in square tiles, each clipped to itself in one image
// of the whole control and copied back alone; false, having painted nothing, where it cannot
// or need not. A bar no wider than a tile is cut along its length only.
// - The image is the whole control's because Qt's stroker cuts an outline short where it runs
//   past the image's edge, and then strokes the corner it starts from a second time: a
//   translucent outline cut at a tile's side came out darker there, by up to 32 levels.
// - Each tile is the engine's system clip (as QWidget's own painting sets one), not a clip of
//   the painter's: the engine rasterizes no further than its system clip, as no further than
//   an image's edge, while a painter's clip only trims spans already rasterized across the
//   whole image, all of which still count towards a threaded fill; and a style may set a
//   painter's clip of its own in place of the tile's.
bool paintInTiles(QPainter& painter, const QRect& whole,
                  const std::function<void(QPainter&)>& paint) {
    const int scale = wholeScale(painter);
    const int tileSide = BandedPaintStyle::tileSide(scale);
    if (tileSide < 1 || (whole.width() <= tileSide && whole.height() <= tileSide))
        return false;
    QImage image(whole.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    for (int top = 0; top < whole.height(); top += tileSide) {
        for (int left = 0; left < whole.width(); left += tileSide) {
            const QRect tile(whole.left() + left, whole.top() + top,
                             std::min(tileSide, whole.width() - left),
                             std::min(tileSide, whole.height() - top));
            const QRect inImage(QPoint(left, top) * scale, tile.size() * scale);
            image.paintEngine()->setSystemClip(QRegion(inImage));
            QPainter tilePainter(&image);
            tilePainter.setRenderHints(painter.renderHints());
            tilePainter.setPen(painter.pen());
            tilePainter.setBrush(painter.brush());
            tilePainter.setFont(painter.font());
            tilePainter.translate(-whole.topLeft());
            paint(tilePainter);
            tilePainter.end();
            painter.drawImage(QRectF(tile), image, QRectF(inImage));
        }
    }
    return true;
}

} // namespace

BandedPaintStyle::BandedPaintStyle(QStyle* style) : QProxyStyle(style) {}

int BandedPaintStyle::tileSide(int scale) {
    // A fill down a tile gives a device row two spans where Fusion paints on whole pixels, as
    // up to Qt 6.8, one for each side of an outline; three where it antialiases its bars half a
    // pixel off, as Qt 6.11 does (and every Qt after 6.8 is taken to): each side's partly
    // covered pixel and the run between them. A line stroked across a tile, antialiased, gives
    // a span for each pixel it touches.
    static const int spansPerRow = QLibraryInfo::version() >= QVersionNumber(6, 9) ? 3 : 2;
    return scale < 1 ? 0 : ((kThreadedFillSpans - 1) / spansPerRow - kStrokeOverhang) / scale;
}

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
