// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// What the report box keeps of text the user puts in it. Qt lays out again, on every key, the
// whole line being edited, and a run of combining marks is one grapheme cluster that it shapes
// at some 28 µs a mark: 30,000 marks froze the window for most of a second per key, a 10 MB
// paste took 439 MB. Two bounds keep every key's layout to milliseconds:
// - the whole box at kReportMaxLength UTF-16 units: the full report is 22 lines of at most ~60
//   characters (some 1,320), so three times that leaves room for any note, and a line of
//   4,096 of the dearest characters measured (emoji joined by ZWJ) lays out in 11 ms;
// - each grapheme cluster at kClusterMaxCodePoints code points: a base and 30 marks, the
//   longest run Unicode's stream-safe text format keeps (UAX #15), longer than any cluster a
//   real script or emoji sequence needs.
namespace reportbounds {

inline constexpr qsizetype kReportMaxLength = 4096;
inline constexpr qsizetype kClusterMaxCodePoints = 31;
// Existing clusters are no longer than this many UTF-16 units, so this much text on either
// side of an insertion holds every cluster the insertion can join.
inline constexpr qsizetype kClusterMaxUnits = 2 * kClusterMaxCodePoints;

// The first `length` units of the text at most, without half a surrogate pair at the end.
QString cutToLength(const QString& text, qsizetype length);

// The text inserted between `before` and `after` (the text beside the insertion point, at least
// kClusterMaxUnits of each where there is that much), without the code points that would make a
// cluster longer than kClusterMaxCodePoints: only inserted code points are dropped.
QString withShortClusters(const QString& before, const QString& inserted, const QString& after);

// A range of UTF-16 units, [start, end).
struct UnitRange {
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const UnitRange&, const UnitRange&) = default;
};

// The code points beyond kClusterMaxCodePoints of every longer cluster in the text, in order:
// what joining two clusters (a deletion between them) can leave.
QList<UnitRange> longClusterTails(const QString& text);

} // namespace reportbounds
