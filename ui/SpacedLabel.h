// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text, wrapped within its width, whose lines stand further apart than the
// font's own line spacing: a given percentage of it, the extra room below each line. For notes
// of several lines. It lays its text out with QTextLayout, without the rich-text document that
// a style sheet's line height would need. Top-aligned; the horizontal alignment is the label's.
// Screen readers read the text as any label's.
class SpacedLabel : public QLabel {
    Q_OBJECT

public:
    SpacedLabel(const QString& text, int lineHeightPercent, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Breaks the text into lines of `width` pixels; returns the height they take.
    qreal layOut(QTextLayout& layout, qreal width) const;

    int lineHeightPercent_;
};
