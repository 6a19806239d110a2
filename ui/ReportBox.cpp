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
