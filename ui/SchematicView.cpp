#include "SchematicView.h"

#include "themeColours.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

QAccessibleInterface* imageAccessible(const QString&, QObject* object) {
    if (auto* view = qobject_cast<SchematicView*>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

} // namespace

SchematicView::SchematicView(const QString& drawingFile, QWidget* parent)
    : QWidget(parent), renderer_(drawingFile) {
    // Qt keeps one copy of a factory however often it is installed.
    QAccessible::installFactory(imageAccessible);
    renderer_.setAspectRatioMode(Qt::KeepAspectRatio);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

QRectF SchematicView::drawingRect() const {
    QSizeF size = renderer_.viewBoxF().size();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF area(QPointF(), size);
    area.moveCenter(QRectF(rect()).center());
    return area;
}

void SchematicView::paintEvent(QPaintEvent*) {
    // Black lines, drawn through an image that takes the line colour the window's palette asks
    // for: black stands out on a light window, not on a dark one.
    QImage lines(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    lines.setDevicePixelRatio(devicePixelRatioF());
    lines.fill(Qt::transparent);
    {
        QPainter linePainter(&lines);
        linePainter.setRenderHint(QPainter::Antialiasing);
        renderer_.render(&linePainter, drawingRect());
        linePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        linePainter.fillRect(rect(), themecolours::drawingLineColour(palette()));
    }
    QPainter painter(this);
    painter.drawImage(QPoint(), lines);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
