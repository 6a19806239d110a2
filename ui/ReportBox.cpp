#include "ReportBox.h"

#include "selectionBands.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kLineHeightPercent = 140;

QTextBlockFormat spacedLines() {
    QTextBlockFormat format;
    format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    return format;
}

} // namespace

ReportBox::ReportBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setReport(QString());
}

void ReportBox::setReport(const QString& text) {
    // A calculation run grows its report line by line, setting the whole text each time. When
    // the box already holds the start of the new text, only the rest is laid out; otherwise the
    // whole text is replaced. Either way the box ends up holding exactly the text given, with
    // spaced lines, the caret at its start and no undo history.
    QTextDocument* document = this->document();
    QString raw = text;
    raw.replace(u'\n', QChar::ParagraphSeparator);
    const QString held = document->toRawText();

    QTextCursor cursor(document);
    cursor.beginEditBlock();
    if (!held.isEmpty() && raw.startsWith(held)) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.mid(held.size()));
    } else {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.setBlockFormat(spacedLines());
        cursor.setCharFormat(QTextCharFormat());
        cursor.insertText(text);
    }
    cursor.endEditBlock();
    document->clearUndoRedoStacks();
    setTextCursor(QTextCursor(document));
}

bool ReportBox::event(QEvent* event) {
    const bool handled = QTextEdit::event(event);
    // The box's own paint event draws its frame (the text is its viewport's); a focused box
    // draws it again as the style draws a focused field's, only where the frame lies.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        painter.setClipRegion(QRegion(rect()) - QRegion(contentsRect()));
        QStyleOptionFrame option;
        initStyleOption(&option);
        option.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
    }
    return handled;
}

void ReportBox::paintEvent(QPaintEvent* event) {
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // Under Qt's own selection, which paints the same colour over the lines' natural height.
        QPainter painter(viewport());
        painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        const QBrush band = palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive,
                                            QPalette::Highlight);
        for (const QRectF& rect :
             selectionBands(*document(), cursor.selectionStart(), cursor.selectionEnd()))
            painter.fillRect(rect, band);
    }
    QTextEdit::paintEvent(event);
}
