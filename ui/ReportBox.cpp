#include "ReportBox.h"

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
