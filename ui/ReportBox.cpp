#include "ReportBox.h"

#include <QTextBlockFormat>
#include <QTextCursor>

namespace {
constexpr int kLineHeightPercent = 140;
}

ReportBox::ReportBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    spaceLines();
}

void ReportBox::setReport(const QString& text) {
    setPlainText(text);
    spaceLines();
}

void ReportBox::spaceLines() {
    // Kept out of the undo history, so that undo never takes the spacing away.
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(format);
    document()->setUndoRedoEnabled(true);
}
