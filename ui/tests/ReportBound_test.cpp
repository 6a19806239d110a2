// SPDX-License-Identifier: MIT
#include "MainFormTestCase.h"
#include "ReportBox.h"
#include "hostileText.h"
#include "reportBounds.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using reportbounds::kClusterMaxCodePoints;
using reportbounds::kReportMaxLength;

namespace {

// An edit and its repaint take a few milliseconds here on a box filled to its bound (11 ms for
// a line of emoji joined by ZWJ, the dearest measured), ten to twenty times one in a box
// holding a report; unbounded, 300,000 combining marks took 4.9 s. The median of several keys, so that
// one descheduling of a loaded machine does not count, within a tenth of a second even under
// the sanitizers on two busy cores.
constexpr qint64 kKeyBudgetMs = 100;
// Under an emulator of another processor (a cross build's tests, or a whole build root of
// another processor) every instruction costs some ten to twenty times its own. So an edit may
// also take this many times one in a box holding the program's report, measured first on the
// same machine: still far below what an unbounded box takes, wherever it runs.
constexpr qint64 kKeyBudgetTimesAReportsEdit = 40;
// What a paste may add to the process's peak memory, the pasted text itself already held by the
// test. Unbounded, a 10 MB paste added some 400 MB.
constexpr qint64 kPasteMemoryBudgetKiB = 40 * 1024;

// The first `count` code points of the text.
QString firstCodePoints(const QString& text, qsizetype count) {
    const QList<uint> all = QStringView(text).left(4 * count).toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(all.data()),
                             std::min(count, all.size()));
}

QString reportLines() {
    return u"计算结果 ＝ 12345.6 kg   Pmax = (Q + g) × (Lk − e) / Lk ＋ G / n\n"_s;
}

// A number from /proc/self/status, in kB; nothing where there is no such file.
std::optional<qint64> statusKiB(const QByteArray& name) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').front().toLongLong();
    return std::nullopt;
}

// Sets the process's peak memory back to what it holds now (Linux 4.0 and later).
bool resetPeakMemory() {
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

enum class Way { Typing, Paste, Drop, InputMethod };

void putInto(ReportBox* box, Way way, const QString& text) {
    box->setFocus();
    switch (way) {
    case Way::Typing:
        typeInto(box, text);
        return;
    case Way::Paste: {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(text);
        if (!QTest::qWaitFor([&] { return clipboard->text() == text; }, 2000))
            QFAIL("the clipboard did not take the text");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint at = box->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        return;
    }
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(box, &commit);
        return;
    }
    }
}

// How long, at the median, an edit at the end of the box and its repaint take; a first edit
// past `enough` ms is returned at once.
qint64 medianEditMs(ReportBox* box, qint64 enough) {
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    std::vector<qint64> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_X);
        box->viewport()->repaint();
        times.push_back(clock.elapsed());
        // An unbounded box takes seconds an edit: one is enough to tell.
        if (times.back() > enough)
            return times.back();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

Q_DECLARE_METATYPE(Way)

class ReportBoundTest : public MainFormTestCase {
    Q_OBJECT

    qint64 keyBudgetMs_ = 0;

    // The time an edit may take: kKeyBudgetMs, or more on a machine where an edit in a box
    // holding a report is slow. Measured once, in the first window that asks, then cleared.
    qint64 keyBudgetMs() {
        if (keyBudgetMs_ == 0) {
            ReportBox* box = form_->report();
            box->setPlainText(boxText(wheelload::testing::kWorkedExampleReportLines));
            box->viewport()->repaint();
            const qint64 reportsEditMs = medianEditMs(box, 10 * kKeyBudgetMs);
            box->clear();
            keyBudgetMs_ = std::max(kKeyBudgetMs, kKeyBudgetTimesAReportsEdit * reportsEditMs);
            qInfo("an edit in a box holding a report: %lld ms at the median; the budget: %lld ms",
                  static_cast<long long>(reportsEditMs), static_cast<long long>(keyBudgetMs_));
        }
        return keyBudgetMs_;
    }

private slots:
    void keptText_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");

        const QString tenMegabytes = repeatedTo(reportLines(), 10 << 20);
        const QString deepMarks = u'7' + repeatedTo(combiningMarks(), 300'000);
        const QString stackedDigits = repeatedTo(u'7' + combiningMarks(), 300'000);
        const QString joinedEmoji = repeatedTo(fromCodePoints({0x1F468, 0x200D}), 300'000);
        const struct {
            Way way;
            const char* name;
        } bigWays[]{{Way::Paste, "paste"}, {Way::Drop, "drop"}, {Way::InputMethod, "input method"}};
        for (const auto& [way, name] : bigWays) {
            QTest::addRow("%s, 10 MB of report lines", name)
                << way << tenMegabytes << tenMegabytes.left(kReportMaxLength);
            QTest::addRow("%s, a digit and 300,000 combining marks", name)
                << way << deepMarks << deepMarks.left(kClusterMaxCodePoints);
            QTest::addRow("%s, 300,000 units of digits with 16 marks each", name)
                << way << stackedDigits << stackedDigits.left(kReportMaxLength);
            QTest::addRow("%s, 300,000 units of emoji joined by ZWJ", name)
                << way << joinedEmoji << firstCodePoints(joinedEmoji, kClusterMaxCodePoints);
        }
        // typeInto sends characters, not the Enter key: one long line.
        const QString typedLine = repeatedTo(reportLines().chopped(1), kReportMaxLength + 200);
        QTest::newRow("typing, past the bound")
            << Way::Typing << typedLine << typedLine.left(kReportMaxLength);
        QTest::newRow("typing, a digit and 100 combining marks")
            << Way::Typing << u'7' + repeatedTo(combiningMarks(), 100)
            << u'7' + repeatedTo(combiningMarks(), kClusterMaxCodePoints - 1);
        // A surrogate pair is never cut in half at the bound.
        const QString faces = u'x' + repeatedTo(fromCodePoints({0x1F600}), 2 * kReportMaxLength);
        QTest::newRow("paste, emoji across the bound")
            << Way::Paste << faces << faces.left(kReportMaxLength - 1);
    }

    // Every way text gets into the box keeps what the box has room for, and the window then
    // answers a key at once, with the paste's memory bounded too.
    void keptText() {
        QFETCH(Way, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const qint64 budgetMs = keyBudgetMs();
        ReportBox* box = form_->report();
        box->setFocus();
        QCoreApplication::processEvents();
        const bool measuresMemory = way != Way::Typing && resetPeakMemory();
        const std::optional<qint64> before = statusKiB("VmRSS");

        putInto(box, way, text);
        if (QTest::currentTestFailed())
            return;
        QCoreApplication::processEvents();
        box->viewport()->repaint();
        if (measuresMemory && before) {
            const qint64 grown = statusKiB("VmHWM").value_or(0) - *before;
            qInfo("the peak memory grew by %lld KiB", static_cast<long long>(grown));
            QVERIFY2(grown < kPasteMemoryBudgetKiB,
                     qPrintable(u"the peak memory grew by %1 MiB"_s.arg(grown / 1024)));
        }
        const qint64 editMs = medianEditMs(box, 10 * budgetMs);
        qInfo("an edit: %lld ms at the median", static_cast<long long>(editMs));
        QVERIFY2(editMs < budgetMs,
                 qPrintable(u"an edit took %1 ms, more than %2"_s.arg(editMs).arg(budgetMs)));
        // Each edit took the last character back and typed an x.
        const qsizetype lastUnits = kept.back().isLowSurrogate() ? 2 : 1;
        QCOMPARE(box->toPlainText(), kept.chopped(lastUnits) + u'x');
    }

    // Text put in place of a selection has the selection's room as well.
    void replacingASelection() {
        ReportBox* box = form_->report();
        const QString full = repeatedTo(reportLines(), kReportMaxLength);
        putInto(box, Way::Paste, full);
        QCOMPARE(box->toPlainText(), full);
        // No key adds to a full box: a letter, an emoji (one key, two units), a letter with Alt
        // or with AltGr as Windows reports it, a format character, Enter.
        const struct {
            const char* name;
            Qt::Key key;
            QString text;
            Qt::KeyboardModifiers modifiers;
        } keys[]{
            {"a letter", Qt::Key_Y, u"y"_s, Qt::NoModifier},
            {"an emoji", Qt::Key_unknown, fromCodePoints({0x1F600}), Qt::NoModifier},
            {"Alt and a letter", Qt::Key_Y, u"y"_s, Qt::AltModifier},
            {"AltGr and a letter", Qt::Key_Y, u"ÿ"_s, Qt::ControlModifier | Qt::AltModifier},
            {"ZWJ with Ctrl", Qt::Key_unknown, QString(QChar(0x200D)), Qt::ControlModifier},
            {"Enter", Qt::Key_Return, u"\r"_s, Qt::NoModifier},
            {"Shift+Enter", Qt::Key_Return, u"\r"_s, Qt::ShiftModifier},
        };
        for (const auto& [name, key, keyText, modifiers] : keys) {
            QTest::sendKeyEvent(QTest::Click, box, key, keyText, modifiers);
            QVERIFY2(box->toPlainText() == full, name);
        }
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        putInto(box, Way::Paste, u"短"_s);
        QCOMPARE(box->toPlainText(), u"短"_s);
    }

    // A mark typed after a full cluster, or before one, is not kept; after another letter it is.
    void marksBesideAFullCluster() {
        ReportBox* box = form_->report();
        const QString full = u'7' + repeatedTo(combiningMarks(), kClusterMaxCodePoints - 1);
        putInto(box, Way::Typing, full);
        putInto(box, Way::Typing, QString(QChar(0x0301)));
        QCOMPARE(box->toPlainText(), full);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Right);
        putInto(box, Way::Typing, QString(QChar(0x0301)));
        QCOMPARE(box->toPlainText(), full);
        QTest::keyClick(box, Qt::Key_End);
        putInto(box, Way::Typing, u"8"_s + QChar(0x0301));
        QCOMPARE(box->toPlainText(), full + u'8' + QChar(0x0301));
    }

    // Deleting the letter between two runs of marks joins them: what passes the bound goes, and
    // one undo brings back the letter and both runs.
    void deletionJoiningClusters() {
        ReportBox* box = form_->report();
        const QString run = repeatedTo(combiningMarks(), 20);
        const QString text = u'7' + run + u'8' + run;
        putInto(box, Way::Typing, text);
        QCOMPARE(box->toPlainText(), text);
        // The 8 selected alone, as the mouse can: the keys move over whole clusters.
        QTextCursor eight = box->textCursor();
        eight.setPosition(static_cast<int>(run.size()) + 1);
        eight.setPosition(static_cast<int>(run.size()) + 2, QTextCursor::KeepAnchor);
        box->setTextCursor(eight);
        QTest::keyClick(box, Qt::Key_Delete);
        // The excess goes once the deletion is through (qWaitFor: Qt 6.8's QTRY_ macros narrow
        // their timeout inside themselves, which -Wconversion reports).
        const QString joined = (u'7' + run + run).left(kClusterMaxCodePoints);
        if (!QTest::qWaitFor([&] { return box->toPlainText() == joined; }, 2000))
            QCOMPARE(box->toPlainText(), joined); // what it holds instead
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), text);
    }

    // Ordinary edits and a cut paste undo as they did without the bound.
    void undo() {
        ReportBox* box = form_->report();
        putInto(box, Way::Typing, u"note"_s);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QString());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box->toPlainText(), u"note"_s);
        putInto(box, Way::Paste, repeatedTo(reportLines(), 1 << 20));
        QCOMPARE(box->toPlainText().size(), kReportMaxLength);
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), u"note"_s);
    }

    // The program's own text is never cut: a report, however long, is written whole, and a
    // full box takes the next run's report.
    void programsOwnText() {
        ReportBox* box = form_->report();
        const QString longReport = repeatedTo(reportLines(), 3 * kReportMaxLength);
        box->replaceReport(longReport.left(kReportMaxLength + 10));
        QCOMPARE(box->toPlainText(), longReport.left(kReportMaxLength + 10));
        QVERIFY(box->isStartOf(longReport));
        box->extendReport(longReport);
        QCOMPARE(box->toPlainText(), longReport);

        box->replaceReport(QString());
        putInto(box, Way::Paste, repeatedTo(reportLines(), 1 << 20));
        fillWorkedExample(*form_);
        clickButton("CalBtn");
        QCOMPARE(box->toPlainText(), boxText(wheelload::testing::kWorkedExampleReportLines));
    }
};

QTEST_MAIN(ReportBoundTest)
#include "ReportBound_test.moc"
