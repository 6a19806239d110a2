// SPDX-License-Identifier: MIT
#include "FormLayout.h"
#include "FormTexts.h"
#include "MainForm.h"
#include "MainFormTestCase.h"
#include "MessageBoxCloser.h"
#include "NumericOverflow.h"
#include "keptFieldText.h"
#include "RecordingWindow.h"
#include "ReportBox.h"
#include "hostileText.h"
#include "modalMessage.h"
#include "qtText.h"
#include "reportBounds.h"
#include "runCalculation.h"
#include "wheelLoads.h"
#include "workedExample.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <initializer_list>
#include <memory>

using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kHugeFieldLength = 100'000;
constexpr qsizetype kHugeReportLength = 1 << 20;
// A run reads seven fields and writes some twenty lines; on any machine that is milliseconds,
// so a second is ample even under the sanitizers and still catches work that grows with the
// length of what the user pasted.
constexpr qint64 kRunBudgetMs = 1000;



// Characters that no number holds, in groups by the trouble they make for text handling.
QString controlCharacters() {
    QString text;
    for (char16_t c = 0; c < 0x20; ++c)
        text += QChar(c);
    return text + QChar(0x7F) + QChar(0x85) + QChar(0x2028) + QChar(0x2029) + QChar(0xFEFF);
}

QString rightToLeftText() {
    // Marks and overrides, embeddings and isolates, then Hebrew and Arabic letters and digits.
    return fromCodePoints({0x200F, 0x202E, 0x200E, 0x202B, 0x202D, 0x2067, 0x2069,
                           0x202C, 0x05E9, 0x05DC, 0x05D5, 0x05DD, 0x0645, 0x0631,
                           0x062D, 0x0628, 0x0627, 0x0661, 0x0662, 0x06F3});
}

QString emoji() {
    // Surrogate pairs: a face, a thumb with a skin tone, a family joined by ZWJ, a flag.
    return fromCodePoints(
        {0x1F600, 0x1F44D, 0x1F3FD, 0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467, 0x1F1E8, 0x1F1F3});
}

QString loneSurrogates() {
    return QString(QChar(0xD83D)) + QChar(0xDE00) + QChar(0xDBFF) + u'x' + QChar(0xDC00);
}

// Puts the text on the clipboard and pastes it with Ctrl+V into the focused widget.
void paste(QWidget* widget, const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    // qWaitFor rather than QTRY_COMPARE: Qt 6.8's QTRY_ macros narrow their timeout to int
    // inside themselves, which -Wconversion reports at every use.
    if (!QTest::qWaitFor([&] { return clipboard->text() == text; }, 2000))
        QCOMPARE(clipboard->text(), text); // what it holds instead
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// What an empty field keeps of the text put into it: its first line, without what shows nothing.
QString shownOf(const QString& text) {
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    return toQString(wheelload::keptFieldText(view, view.size()).text);
}

enum class Box { None, ZeroWarning, OverflowNotice };

// What one press of Calculate writes and shows for these field texts, worked out by the
// library on a toolkit-free fake window rather than by the window under test.
struct ExpectedRun {
    QString report; // lines separated by a line feed, as the report box keeps them
    Box box = Box::None;
};

ExpectedRun expectedRun(const std::array<std::u16string, wheelload::kQuantityCount>& fieldTexts,
                        const QString& reportBefore) {
    wheelload::testing::RecordingWindow fake(fieldTexts);
    fake.setReportText(
        QString(reportBefore).replace(u'\n', QStringLiteral("\r\n")).toStdU16String());
    ExpectedRun expected;
    try {
        if (wheelload::runCalculation(fake) == wheelload::RunEnd::Warned)
            expected.box = Box::ZeroWarning;
    } catch (const wheelload::NumericOverflow&) {
        expected.box = Box::OverflowNotice;
    }
    expected.report =
        toQString(fake.report()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return expected;
}

QString describe(Box box) {
    switch (box) {
    case Box::None:
        return QStringLiteral("no box");
    case Box::ZeroWarning:
        return QStringLiteral("the zero warning");
    case Box::OverflowNotice:
        return QStringLiteral("the overflow notice");
    }
    return {};
}

} // namespace

class HostileInputTest : public MainFormTestCase {
    Q_OBJECT

private slots:
    void pastedFieldTexts_data() { addFieldTextRows(AllRows); }

    // Each field is handed its text by the clipboard, as a user pasting it would; the run
    // must then write exactly what the library writes for the texts the fields hold, and
    // show the box that goes with it, in well under a second.
    void pastedFieldTexts() {
        QFETCH(QStringList, texts);
        QCOMPARE(texts.size(), 7);
        for (const Quantity q : wheelload::kAllQuantities) {
            QLineEdit* edit = form_->field(q)->lineEdit();
            const QString& text = texts[static_cast<int>(q)];
            paste(edit, text);
            // The field keeps what it can show of the paste, up to the line edit's own length
            // limit.
            QCOMPARE(form_->field(q)->currentText(), shownOf(text.left(edit->maxLength())));
        }
        calculateAndCompare();
        if (QTest::currentTestFailed())
            return;

        clickButton("ClsBtn");
        for (const Quantity q : wheelload::kAllQuantities)
            QCOMPARE(form_->field(q)->currentText(), QString());
        QCOMPARE(form_->report()->toPlainText(), QString());
    }

    // The same texts, set by the program rather than pasted: QLineEdit::insert takes what the
    // clipboard path might filter.
    void insertedFieldTexts_data() { addFieldTextRows(MixedKindOnly); }
    void insertedFieldTexts() {
        QFETCH(QStringList, texts);
        for (const Quantity q : wheelload::kAllQuantities) {
            QLineEdit* edit = form_->field(q)->lineEdit();
            edit->insert(texts[static_cast<int>(q)]);
            QCOMPARE(edit->text(), shownOf(texts[static_cast<int>(q)].left(edit->maxLength())));
        }
        calculateAndCompare();
    }

    void megabyteReport_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("worked example") << kWorkedExampleFields;
        QTest::newRow("zero warning") << QStringList(7, QString());
        QStringList overflowing = kWorkedExampleFields;
        overflowing[1] = u"1e306"_s;
        QTest::newRow("overflow in the second field") << overflowing;
    }

    // A report box holding a megabyte of hostile text the user typed and pasted: the run
    // replaces it, as fast as ever, with exactly its own lines.
    void megabyteReport() {
        QFETCH(QStringList, fields);
        for (const Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form_->field(q);
            combo->setFocus();
            typeInto(combo, fields[static_cast<int>(q)]);
        }
        ReportBox* report = form_->report();
        report->setFocus();
        typeInto(report, u"typed: "_s + rightToLeftText() + emoji() + combiningMarks());
        QTest::keyClick(report, Qt::Key_Return);
        const QString line = controlCharacters().remove(u'\r').remove(u'\n') + rightToLeftText() +
                             emoji() + combiningMarks() + u"  计算结果 ＝ 1e309 kg"_s;
        paste(report, repeatedTo(line + u'\n', kHugeReportLength));
        // The box keeps what it has room for (ReportBound_test tests the bound itself).
        QVERIFY2(report->toPlainText().size() >= reportbounds::kReportMaxLength - 1,
                 qPrintable(QString::number(report->toPlainText().size())));

        calculateAndCompare();
    }

private:
    enum Rows { AllRows, MixedKindOnly };

    // Field texts, seven a row. MixedKindOnly keeps the rows that mix every kind of hostile
    // character, for a second way in that need not repeat every case.
    static void addFieldTextRows(Rows rows) {
        QTest::addColumn<QStringList>("texts");
        // The worked example's numbers with hostile text after them (read up to it) or before
        // them (read as no number at all), alternately, so that a run both completes and stops.
        const auto around = [](const QString& junk, qsizetype length) {
            QStringList texts;
            for (qsizetype i = 0; i < kWorkedExampleFields.size(); ++i) {
                const QString& number = kWorkedExampleFields[i];
                const QString filler = repeatedTo(junk, length - number.size());
                texts << (i % 2 == 0 ? number + filler : filler + number);
            }
            return texts;
        };
        const auto after = [](const QString& junk, qsizetype length) {
            QStringList texts;
            for (const QString& number : kWorkedExampleFields)
                texts << number + repeatedTo(junk, length - number.size());
            return texts;
        };
        const struct {
            const char* name;
            QString junk;
            bool mixed;
        } kinds[]{
            {"control characters", controlCharacters(), false},
            {"right-to-left marks and letters", rightToLeftText(), false},
            {"emoji", emoji(), false},
            {"combining marks", combiningMarks(), false},
            {"lone surrogates", loneSurrogates(), false},
            {"everything",
             controlCharacters() + rightToLeftText() + emoji() + combiningMarks() +
                 loneSurrogates() + u"　１２．５ｅ３ &H &O 1e 0x"_s,
             true},
        };
        for (const auto& kind : kinds) {
            if (rows == MixedKindOnly && !kind.mixed)
                continue;
            QTest::addRow("%s, short, around", kind.name) << around(kind.junk, 64);
            QTest::addRow("%s, 100000, around", kind.name) << around(kind.junk, kHugeFieldLength);
            if (kind.mixed)
                QTest::addRow("%s, 100000, after", kind.name) << after(kind.junk, kHugeFieldLength);
        }
        if (rows == MixedKindOnly)
            return;
        QTest::newRow("100000 letters after each number") << after(u"x"_s, kHugeFieldLength);
        QTest::newRow("100000 digits in every field")
            << QStringList(7, repeatedTo(u"9"_s, kHugeFieldLength));
        QTest::newRow("100000 zeros, then a digit, in every field")
            << QStringList(7, repeatedTo(u"0"_s, kHugeFieldLength - 1) + u'7');
        QTest::newRow("100000 blanks of every kind, then a number, in every field")
            << QStringList(7, repeatedTo(u" \t\n\u3000"_s, kHugeFieldLength - 3) + u"2.5"_s);
        QTest::newRow("100000 digits spread between blanks in every field")
            << QStringList(7, repeatedTo(u"1 \u3000"_s, kHugeFieldLength));
        QTest::newRow("100000 full-width digits after a point in every field")
            << QStringList(7, u"．"_s + repeatedTo(u"３"_s, kHugeFieldLength - 1));
        QTest::newRow("100000-digit exponent in every field")
            << QStringList(7, u"1e-"_s + repeatedTo(u"9"_s, kHugeFieldLength - 3));
        QTest::newRow("100000-digit hexadecimal in every field")
            << QStringList(7, u"&H"_s + repeatedTo(u"f"_s, kHugeFieldLength - 2));
        QTest::newRow("100000-digit octal in every field")
            << QStringList(7, u"&O"_s + repeatedTo(u"7"_s, kHugeFieldLength - 2));
    }

    // Presses Calculate, timing the whole run including any box it opens, and compares what
    // the window wrote and showed with what the library writes for the same field texts.
    void calculateAndCompare() {
        std::array<std::u16string, wheelload::kQuantityCount> fieldTexts;
        for (const Quantity q : wheelload::kAllQuantities)
            fieldTexts[static_cast<std::size_t>(q)] =
                form_->field(q)->currentText().toStdU16String();
        const ExpectedRun expected = expectedRun(fieldTexts, form_->report()->toPlainText());

        // The focus moves to the button and the window repaints before the clock starts: drawing
        // a field of tens of thousands of characters again is the toolkit's time, not the run's.
        form_->findChild<QPushButton*>("CalBtn")->setFocus();
        QCoreApplication::processEvents();
        MessageBoxCloser closer;
        QElapsedTimer clock;
        clock.start();
        clickButton("CalBtn");
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed < kRunBudgetMs,
                 qPrintable(QStringLiteral("the run took %1 ms").arg(elapsed)));

        Box shown = Box::None;
        if (const auto& seen = closer.seen()) {
            if (seen->title == toQString(wheelload::kZeroGuardTitle) &&
                seen->prompt == toQString(wheelload::kZeroGuardPrompt) &&
                seen->icon == QMessageBox::NoIcon)
                shown = Box::ZeroWarning;
            else if (seen->title == toQString(formtexts::kOverflowTitle) &&
                     seen->prompt == toQString(formtexts::kOverflowPrompt) &&
                     seen->icon == QMessageBox::Warning)
                shown = Box::OverflowNotice;
            else
                QFAIL(qPrintable(u"an unexpected box: "_s + seen->title + u": "_s + seen->prompt));
            QCOMPARE(seen->buttonTexts, QStringList{toQString(formtexts::kOkButtonText)});
        }
        QCOMPARE(describe(shown), describe(expected.box));
        QCOMPARE(form_->report()->toPlainText(), expected.report);
        QVERIFY(form_->isVisible());
    }
};

QTEST_MAIN(HostileInputTest)
#include "HostileInput_test.moc"
