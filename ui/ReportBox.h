// SPDX-License-Identifier: MIT
#pragma once

#include <QTextEdit>

// The multi-line report box: plain text the user may also edit, no word wrap, both scroll bars
// always shown, Tab moving the focus on instead of typing a tab. Lines stand 1.4 em apart: the
// application font's own lines are one em tall, which suits the fixed captions but would
// crowd a long report; a selection shows as one band across them. Shows the keyboard focus with
// the frame of a focused field. Holds lines separated by a line feed, as Qt's text widgets do.
// Copies, drags and selects as plain text alone: offered HTML as well, word processors and
// spreadsheets paste it styled, in a font and spacing of its own, and split into cells.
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

private:
    void startAfresh();
};
