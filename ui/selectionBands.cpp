// SPDX-License-Identifier: MIT
#include "selectionBands.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

// Walks the text blocks from the one holding the selection's start, clips the selection to each
// laid-out line and turns the overlap into a rectangle. An empty or reversed range gives no bands.
QList<QRectF> selectionBands(const QTextDocument& document, int start, int end) {
    QList<QRectF> bands;
    if (start >= end)
        return bands;
    const qreal lineBreakWidth = QFontMetricsF(document.defaultFont()).horizontalAdvance(u' ');
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = block.position() + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const int from = std::max(start, lineStart);
            const int to = std::min(end, lineEnd);
            // An empty overlap counts only if the selection runs on past the line: for a line from
            // 10 to 15, a selection 15 to 20 still marks the line break, while 5 to 10 marks
            // nothing.
            if (from > to || (from == to && end <= lineEnd))
                continue;
            const qreal left = line.cursorToX(from - block.position());
            qreal right = line.cursorToX(to - block.position());
            if (end > lineEnd)
                right += lineBreakWidth;
            const qreal top = layout->position().y() + line.y();
            const qreal pitch = block.blockFormat().lineHeight(line.height(), 1.0);
            bands << QRectF(layout->position().x() + left, top, right - left, pitch);
        }
    }
    return bands;
}
