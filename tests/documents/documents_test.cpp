// SPDX-License-Identifier: MIT
#include "MainForm.h"
#include "MainFormTestCase.h"
#include "RecordingWindow.h"
#include "ReportBox.h"
#include "qtText.h"
#include "runCalculation.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cstddef>

using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {

// A crane as the documents print it: the seven texts to type, and what the report then shows.
struct DocumentedRun {
    QStringList fields;       // in reading order
    QStringList reportLines;  // the whole report, or empty when only the loads are printed
    QStringList loads;        // PMmax, PMmin, PKmax, PKmin as the report writes them
};

QStringList documentLines(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The line of the first heading that names the title, or -1.
qsizetype headingLine(const QStringList& lines, const QString& title) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(u'#') && lines[i].contains(title))
            return i;
    return -1;
}

QStringList cells(const QString& row) {
    QStringList list = row.trimmed().split(u'|');
    list.removeFirst();
    list.removeLast();
    for (QString& cell : list)
        cell = cell.trimmed().remove(u'`');
    return list;
}

// The rows of the first table from that line on, below its header and its rule.
QList<QStringList> tableRows(const QStringList& lines, qsizetype from) {
    QList<QStringList> rows;
    qsizetype i = from;
    while (i < lines.size() && !lines[i].startsWith(u'|'))
        ++i;
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i)
        rows << cells(lines[i]);
    return rows;
}

// The lines of the first fenced block from that line on.
QStringList fencedBlock(const QStringList& lines, qsizetype from) {
    qsizetype i = from;
    while (i < lines.size() && !lines[i].startsWith(u"```"_s))
        ++i;
    QStringList block;
    for (++i; i < lines.size() && !lines[i].startsWith(u"```"_s); ++i)
        block << lines[i];
    return block;
}

// The worked example under its heading: a table whose last column is the text typed into each
// field, then the report in a fenced block. The loads are read from the report's "＝" lines.
DocumentedRun workedExample(const char* path, const QString& heading) {
    const QStringList lines = documentLines(path);
    const qsizetype at = headingLine(lines, heading);
    if (at < 0)
        return {};
    DocumentedRun run;
    for (const QStringList& row : tableRows(lines, at))
        run.fields << row.last();
    run.reportLines = fencedBlock(lines, at);
    for (const QString& line : run.reportLines)
        if (line.startsWith(u"＝"_s) && line.endsWith(u" kg"_s))
            run.loads << line.mid(1).chopped(3);
    return run;
}

// The guide's verification table: a number, the seven inputs and the four loads a row.
QList<DocumentedRun> verificationTable() {
    const QStringList lines = documentLines(GUIDE_PATH);
    const qsizetype at = headingLine(lines, u"验算表"_s);
    QList<DocumentedRun> runs;
    if (at < 0)
        return runs;
    for (const QStringList& row : tableRows(lines, at))
        if (row.size() == 12)
            runs << DocumentedRun{row.mid(1, 7), {}, row.mid(8, 4)};
    return runs;
}

std::array<std::u16string, wheelload::kQuantityCount> fieldTexts(const QStringList& fields) {
    std::array<std::u16string, wheelload::kQuantityCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = fields.value(static_cast<qsizetype>(i)).toStdU16String();
    return texts;
}

// The report the library writes for these field texts, a line a string.
QStringList libraryReport(const QStringList& fields) {
    wheelload::testing::RecordingWindow window(fieldTexts(fields));
    if (wheelload::runCalculation(window) != wheelload::RunEnd::Finished)
        return {};
    return toQString(window.report()).split(u"\r\n"_s);
}

// The four loads of a finished report: the value on each result's third line.
QStringList loadsOf(const QStringList& report) {
    QStringList loads;
    for (const qsizetype line : {12, 15, 18, 21})
        loads << report.value(line).mid(1).chopped(3);
    return loads;
}

void addWorkedExampleRows() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("reportLines");
    QTest::newRow("README.md, Worked example") << workedExample(README_PATH, u"Worked example"_s).fields
                                               << workedExample(README_PATH, u"Worked example"_s).reportLines;
    QTest::newRow("guide.zh-CN.md, 算例") << workedExample(GUIDE_PATH, u"算例"_s).fields
                                          << workedExample(GUIDE_PATH, u"算例"_s).reportLines;
}

} // namespace

// The documents' numbers, each checked against the program: a document that drifts from what
// the program writes fails here, whichever of the two changed.
class DocumentsTest : public MainFormTestCase {
    Q_OBJECT

private slots:
    void theVerificationTableCoversTheCranesItPromises() {
        const QList<DocumentedRun> table = verificationTable();
        QVERIFY2(table.size() >= 6, "fewer than six cranes in the guide's table");
        QCOMPARE(table.first().fields, workedExample(GUIDE_PATH, u"算例"_s).fields);
    }

    void everyRowOfTheVerificationTableIsWhatTheProgramWrites_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("loads");
        int number = 0;
        for (const DocumentedRun& run : verificationTable()) {
            ++number;
            QTest::addRow("guide's row %d: %s", number, qPrintable(run.fields.join(u", ")))
                << run.fields << run.loads;
        }
    }
    void everyRowOfTheVerificationTableIsWhatTheProgramWrites() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, loads);
        QCOMPARE(loadsOf(libraryReport(fields)), loads);
    }

    void theWorkedExampleIsWhatTheLibraryWrites_data() { addWorkedExampleRows(); }
    void theWorkedExampleIsWhatTheLibraryWrites() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, reportLines);
        QCOMPARE(fields.size(), 7);
        QCOMPARE(libraryReport(fields), reportLines);
    }

    // Typed key by key and calculated with Enter, as the documents tell a user to do.
    void theWorkedExampleIsWhatTheWindowShows_data() { addWorkedExampleRows(); }
    void theWorkedExampleIsWhatTheWindowShows() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, reportLines);
        QCOMPARE(fields.size(), 7);
        for (const Quantity q : wheelload::kAllQuantities) {
            form_->field(q)->setFocus();
            typeInto(form_->field(q), fields[static_cast<int>(q)]);
        }
        QTest::keyClick(form_->field(Quantity::n), Qt::Key_Return);
        QCOMPARE(form_->report()->toPlainText(), reportLines.join(u'\n'));
    }
};

QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
