// SPDX-License-Identifier: MIT
#pragma once

#include <QTextEdit>

// The multi-line report box: plain text the user may also edit and copy.
// Made for reading a long report and pasting it into calculations:
// - no word wrap, both scroll bars always shown, Tab moving the focus on instead of typing a tab;
// - lines spaced as the notes' (formlayout::kSpacedLinePercent), a selection one band across
//   them;
// - the keyboard focus shown with the frame of a focused field;
// - copied, dragged and selected as plain text alone: offered HTML as well, word processors and
//   spreadsheets paste it styled, in a font and spacing of its own, and split into cells.
// - bounded (reportBounds.h): what is typed, pasted, dropped or committed by an input method is
//   cut to what the box still has room for, before it reaches the document, so that undo keeps
//   ordinary edits as Qt makes them; the program's own report is never cut.
// Holds lines separated by a line feed, as Qt's text widgets do.
class ReportBox : public QTextEdit {
    Q_OBJECT

public:
    explicit ReportBox(QWidget* parent = nullptr);

    // Replaces the whole text (lines separated by line feeds) with spaced lines; undo starts
    // afresh from it.
    void replaceReport(const QString& text);
    // Whether the box holds something and the text starts with exactly what it holds.
    bool isStartOf(const QString& text) const;
    // Makes the box hold the text, of which it holds the start (isStartOf): only the rest is
    // laid out. Undo starts afresh.
    void extendReport(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void startAfresh();
    // What of the text the box keeps if it is put in place of the caret's selection.
    QString keptInsertion(const QString& text) const;
    // A deletion can join two clusters into one too long: their excess goes, as part of it.
    void noteChange(int position, int added);
    void trimLongClusters();

    bool trimPending_ = false;
    int changedFrom_ = 0;
    int changedTo_ = 0;
};
