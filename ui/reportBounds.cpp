// SPDX-License-Identifier: MIT
#include "reportBounds.h"

#include <QTextBoundaryFinder>

namespace reportbounds {

namespace {

// The unit just past `count` code points from `start`, or `end` if the range holds fewer.
qsizetype afterCodePoints(const QString& text, qsizetype start, qsizetype end, qsizetype count) {
    qsizetype at = start;
    for (; at < end && count > 0; --count)
        at += (text[at].isHighSurrogate() && at + 1 < end && text[at + 1].isLowSurrogate()) ? 2 : 1;
    return at;
}

// Calls visit(start, end) for every grapheme cluster of the text.
template <typename Visit> void forEachCluster(const QString& text, Visit visit) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        visit(start, end);
        start = end;
    }
}

} // namespace

QString cutToLength(const QString& text, qsizetype length) {
    if (length <= 0)
        return {};
    if (text.size() <= length)
        return text;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

QString withShortClusters(const QString& before, const QString& inserted, const QString& after) {
    QString kept = inserted;
    // Dropping code points can join what is left into other clusters: again until none is long.
    for (bool dropped = true; dropped;) {
        dropped = false;
        const QString whole = before + kept + after;
        const qsizetype insertedStart = before.size();
        const qsizetype insertedEnd = insertedStart + kept.size();
        QString next;
        next.reserve(kept.size());
        forEachCluster(whole, [&](qsizetype start, qsizetype end) {
            const qsizetype from = std::max(start, insertedStart);
            const qsizetype to = std::min(end, insertedEnd);
            if (from >= to)
                return;
            const qsizetype all = QStringView(whole).sliced(start, end - start).toUcs4().size();
            const qsizetype mine = QStringView(whole).sliced(from, to - from).toUcs4().size();
            const qsizetype room = std::max<qsizetype>(0, kClusterMaxCodePoints - (all - mine));
            const qsizetype keptEnd = afterCodePoints(whole, from, to, room);
            next += QStringView(whole).sliced(from, keptEnd - from);
            dropped = dropped || keptEnd < to;
        });
        kept = next;
    }
    return kept;
}

QList<UnitRange> longClusterTails(const QString& text) {
    QList<UnitRange> tails;
    forEachCluster(text, [&](qsizetype start, qsizetype end) {
        // No cluster of fewer units can hold too many code points.
        if (end - start <= kClusterMaxCodePoints)
            return;
        const qsizetype cut = afterCodePoints(text, start, end, kClusterMaxCodePoints);
        if (cut < end)
            tails.append({cut, end});
    });
    return tails;
}

} // namespace reportbounds
