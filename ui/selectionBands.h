// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRectF>

class QTextDocument;

// Where a selection from `start` to `end` (document positions) lies, as one band per line it
// touches, in document coordinates. Each band is as tall as the line's whole pitch, so spaced
// lines show their selection as one solid band and not as stripes; Qt's own selection covers
// only a line's natural height. A band that goes on past its line's end takes in one space's
// width for the line break, as empty lines would otherwise show nothing selected.
QList<QRectF> selectionBands(const QTextDocument& document, int start, int end);
