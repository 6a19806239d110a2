// SPDX-License-Identifier: MIT
#include "SchematicView.h"

#include "CraneSchematic.h"
#include "themeColours.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Converts the strokes of the schematic into painter paths and pens once, when the widget is
// constructed, and keeps them in drawing units. paintEvent() then maps those units onto the
// centred rectangle from drawingRect() and draws them in the order they were stored, so later
// strokes lie over earlier ones. The ink is looked up at paint time, which lets a changed palette
// show without rebuilding the strokes.
QPainterPath pathOf(const craneschematic::Stroke& stroke) {
    using craneschematic::StepKind;
    QPainterPath path;
    for (const craneschematic::Step& step : stroke.steps) {
        const auto& v = step.v;
        switch (step.kind) {
        case StepKind::MoveTo:
            path.moveTo(v[0], v[1]);
            break;
        case StepKind::LineTo:
            path.lineTo(v[0], v[1]);
            break;
        case StepKind::QuadTo:
            path.quadTo(v[0], v[1], v[2], v[3]);
            break;
        case StepKind::ArcTo:
            // The step gives a centre and two radii, while Qt wants the bounding box: centre (50,
            // 40) with radii 10 and 5 becomes a 20 by 10 box at (40, 35). The last two values are
            // the start angle and the sweep, in degrees.
            path.arcTo(QRectF(v[0] - v[2], v[1] - v[3], 2 * v[2], 2 * v[3]), v[4], v[5]);
            break;
        case StepKind::Ellipse:
            path.addEllipse(QPointF(v[0], v[1]), v[2], v[3]);
            break;
        case StepKind::Rect:
            path.addRoundedRect(QRectF(v[0], v[1], v[2], v[3]), v[4], v[4]);
            break;
        case StepKind::Close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

QPen penOf(const craneschematic::Pen& pen) {
    // No pen marks a filled shape; paintEvent() tests for this style to choose filling over
    // stroking.
    if (pen.paint == craneschematic::Paint::Solid)
        return Qt::NoPen;
    QPen qpen(Qt::black, pen.width, Qt::SolidLine,
              pen.ends == craneschematic::Ends::Round ? Qt::RoundCap : Qt::FlatCap,
              pen.join == craneschematic::Join::Round ? Qt::RoundJoin : Qt::MiterJoin);
    qpen.setMiterLimit(4); // as technical drawings are usually inked: sharp corners stay sharp
    if (pen.dash == craneschematic::Dash::CentreLine) {
        // long dash, gap, short dash, gap, in drawing units; Qt counts in line widths
        const qreal w = pen.width;
        qpen.setDashPattern({40 / w, 12 / w, 6 / w, 12 / w});
    }
    return qpen;
}

} // namespace

SchematicView::SchematicView(QWidget* parent) : QWidget(parent) {
    for (const craneschematic::Stroke& stroke : craneschematic::strokes())
        strokes_.push_back({pathOf(stroke), penOf(stroke.pen)});
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

// Black stands out on a light window, not on a dark one.
QColor SchematicView::lineColour() const {
    return themecolours::drawingLineColour(palette());
}

QRectF SchematicView::drawingRect() const {
    QSizeF size(craneschematic::kWidth, craneschematic::kHeight);
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF area(QPointF(), size);
    area.moveCenter(QRectF(rect()).center());
    return area;
}

void SchematicView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = drawingRect();
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(area.width() / craneschematic::kWidth, area.height() / craneschematic::kHeight);
    const QColor ink = lineColour();
    for (const PaintedStroke& stroke : strokes_) {
        if (stroke.pen.style() == Qt::NoPen) {
            painter.fillPath(stroke.path, ink);
        } else {
            QPen pen = stroke.pen;
            // The stored pens are black, so a copy takes the current ink.
            pen.setColor(ink);
            painter.strokePath(stroke.path, pen);
        }
    }
    // Back to widget pixels, in which the focus rectangle is measured.
    painter.restore();
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
