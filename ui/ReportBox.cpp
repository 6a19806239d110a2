// SPDX-License-Identifier: MIT
#include "ReportBox.h"

#include "FormLayout.h"
#include "selectionBands.h"

#include <QEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

QTextBlockFormat spacedLines() {
    QTextBlockFormat format;
    format.setLineHeight(formlayout::kSpacedLinePercent, QTextBlockFormat::ProportionalHeight);
    return format;
}

} // namespace

ReportBox::ReportBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    replaceReport(QString());
}

bool ReportBox::isStartOf(const QString& text) const {
    // The document holds a paragraph separator where the text has a line feed; nothing else
    // differs, so the comparison is exact where toPlainText() would not be.
    const QString held = document()->toRawText();
    if (held.isEmpty() || held.size() > text.size())
        return false;
    QString start = text.left(held.size());
    start.replace(u'\n', QChar::ParagraphSeparator);
    return start == held;
}

void ReportBox::replaceReport(const QString& text) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(spacedLines());
    cursor.setCharFormat(QTextCharFormat());
    cursor.insertText(text);
    cursor.endEditBlock();
    startAfresh();
}

void ReportBox::extendReport(const QString& text) {
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    // The document counts the paragraph separator that ends its last line; the text does not.
    cursor.insertText(text.mid(document()->characterCount() - 1));
    cursor.endEditBlock();
    startAfresh();
}

// The caret at the start and no undo history, as after the box was made.
void ReportBox::startAfresh() {
    document()->clearUndoRedoStacks();
    setTextCursor(QTextCursor(document()));
}

QMimeData* ReportBox::createMimeDataFromSelection() const {
    // The platform turns the line feeds into its own line ends (CR LF on Windows).
    auto* copied = new QMimeData;
    copied->setText(textCursor().selection().toPlainText());
    return copied;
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
