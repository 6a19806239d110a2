// SPDX-License-Identifier: MIT
#include "SpacedLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

// Measuring and painting both go through layOut(), so for the same width the lines break at the
// same places and the height reported by heightForWidth() is the height that paintEvent() fills.
SpacedLabel::SpacedLabel(const QString& text, int lineHeightPercent, QWidget* parent)
    : QLabel(text, parent), lineHeightPercent_(lineHeightPercent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

qreal SpacedLabel::layOut(QTextLayout& layout, qreal width) const {
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.setFont(font());
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() * lineHeightPercent_ / 100.0;
    }
    layout.endLayout();
    return y;
}

int SpacedLabel::heightForWidth(int width) const {
    QTextLayout layout(text());
    const QMargins margins = contentsMargins();
    // Rounded up, so that a text 40.2 pixels high gets 41 and loses nothing at the bottom.
    return static_cast<int>(std::ceil(layOut(layout, width - margins.left() - margins.right()))) +
           margins.top() + margins.bottom();
}

void SpacedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    QTextLayout layout(text());
    layOut(layout, area.width());
    layout.draw(&painter, area.topLeft());
}
