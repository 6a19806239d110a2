#include "SchematicView.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

SchematicView::SchematicView(const QString& drawingFile, QWidget* parent)
    : QWidget(parent), renderer_(drawingFile) {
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
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&painter, drawingRect());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
