// SPDX-License-Identifier: MIT
#include "ReportBox.h"

#include "FormLayout.h"
#include "reportBounds.h"
#include "selectionBands.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

namespace {

QTextBlockFormat spacedLines() {
    QTextBlockFormat format;
    format.setLineHeight(formlayout::kSpacedLinePercent, QTextBlockFormat::ProportionalHeight);
    return format;
}

// What the key puts into the box, as Qt 6.4's text control decides it (QInputControl's
// isAcceptableInput): a line break for Enter; the key's text if it is printable, private use,
// a surrogate pair or a format character (ZWJ, the direction marks), except with Ctrl or
// Ctrl+Shift alone (Ctrl and Alt together is AltGr as Windows reports it). Nothing otherwise:
// Backspace, Ctrl+Z and the like edit but add nothing.
QString typedText(const QKeyEvent& event) {
    if (event.matches(QKeySequence::InsertParagraphSeparator) ||
        event.matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const QString text = event.text();
    if (text.isEmpty())
        return {};
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return text;
    if (event.modifiers() == Qt::ControlModifier ||
        event.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse || pair)
        return text;
    return {};
}

} // namespace

ReportBox::ReportBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    replaceReport(QString());
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { noteChange(position, added); });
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

QString ReportBox::keptInsertion(const QString& text) const {
    using namespace reportbounds;
    const QTextCursor cursor = textCursor();
    // The document counts the paragraph separator that ends its last line.
    const qsizetype held = document()->characterCount() - 1;
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    const QString cut = cutToLength(text, kReportMaxLength - (held - selected));
    if (cut.isEmpty())
        return cut;

    QTextCursor start(document());
    start.setPosition(cursor.selectionStart());
    QTextCursor end(document());
    end.setPosition(cursor.selectionEnd());
    const QString before = start.block().text().left(start.positionInBlock());
    const QString after = end.block().text().mid(end.positionInBlock(), kClusterMaxUnits);
    return withShortClusters(before.right(kClusterMaxUnits), cut, after);
}

void ReportBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = typedText(*event);
    if (typed.isEmpty())
        return QTextEdit::keyPressEvent(event);
    const QString kept = keptInsertion(typed);
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    if (kept == typed)
        return QTextEdit::keyPressEvent(event);
    QKeyEvent shortened(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), kept,
                        event->isAutoRepeat(), static_cast<quint16>(kept.size()));
    QTextEdit::keyPressEvent(&shortened);
    event->setAccepted(shortened.isAccepted());
}

void ReportBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString kept = keptInsertion(event->commitString());
    if (kept == event->commitString())
        return QTextEdit::inputMethodEvent(event);
    QInputMethodEvent shortened(event->preeditString(), event->attributes());
    shortened.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QTextEdit::inputMethodEvent(&shortened);
    event->setAccepted(shortened.isAccepted());
}

void ReportBox::insertFromMimeData(const QMimeData* source) {
    // The box takes plain text alone (setAcceptRichText(false)), and only the part it has room
    // for: a paste of megabytes is never laid out.
    if (!source->hasText())
        return;
    QMimeData kept;
    kept.setText(keptInsertion(source->text()));
    QTextEdit::insertFromMimeData(&kept);
}

void ReportBox::noteChange(int position, int added) {
    if (trimPending_) {
        changedFrom_ = std::min(changedFrom_, position);
        changedTo_ = std::max(changedTo_, position + added);
        return;
    }
    // Every insertion of the user's was kept short already; a line of the program's report has
    // no long cluster. Only the clusters beside the change can have grown.
    const QTextBlock block = document()->findBlock(position);
    if (block.length() <= reportbounds::kClusterMaxCodePoints ||
        reportbounds::longClusterTails(block.text()).isEmpty())
        return;
    // Not from inside the document's own signal: it lays the change out after telling of it.
    trimPending_ = true;
    changedFrom_ = position;
    changedTo_ = position + added;
    QTimer::singleShot(0, this, &ReportBox::trimLongClusters);
}

void ReportBox::trimLongClusters() {
    trimPending_ = false;
    QTextCursor cursor(document());
    bool joined = false;
    for (QTextBlock block = document()->findBlock(changedFrom_); block.isValid();
         block = block.next()) {
        const QList<reportbounds::UnitRange> tails = reportbounds::longClusterTails(block.text());
        // From the end, so that the earlier ranges stay where they are.
        for (auto tail = tails.crbegin(); tail != tails.crend(); ++tail) {
            if (!joined) {
                // One step of undo with the edit that joined the clusters.
                cursor.joinPreviousEditBlock();
                joined = true;
            }
            cursor.setPosition(block.position() + static_cast<int>(tail->start));
            cursor.setPosition(block.position() + static_cast<int>(tail->end),
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        if (block.contains(changedTo_))
            break;
    }
    if (joined)
        cursor.endEditBlock();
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
