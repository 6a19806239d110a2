// SPDX-License-Identifier: MIT
// Every text of the window against its own background, and the drawing's lines and the drop-down
// arrows against theirs, measured from rendered pixels under the palette the desktop gives. CTest
// runs this program under a light and under dark palettes; READABILITY_THEME says which one it
// must have been given, so that a theme that failed to load cannot pass as a light one.
#include "FormLayout.h"
#include "MainFormTestCase.h"
#include "ReportBox.h"
#include "pixelFacts.h"
#include "qtText.h"
#include "themeColours.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

using pixelfacts::describe;
using themecolours::contrastRatio;
using themecolours::kGraphicContrast;
using themecolours::kTextContrast;
using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {


// Only the exact value "light" counts: unset or misspelt, the variable reads as dark here, and
// thePaletteIsTheThemeAskedFor is what rejects such a run.
bool lightTheme() {
    return qEnvironmentVariable("READABILITY_THEME") == u"light";
}

// The ratio is printed to two decimals while the tests compare the full value, so 4.496 shows as
// 4.50 and can still miss a limit of 4.5.
QString measured(const QString& what, double ratio, const QColor& colour, const QColor& on) {
    return QStringLiteral("%1: %2:1 (%3 on %4)")
        .arg(what)
        .arg(ratio, 0, 'f', 2)
        .arg(describe(colour), describe(on));
}

// The area's background, the colour in it that stands out most, their ratio, and a line that
// says so, for a failure or the log.
struct Contrast {
    QColor ink;
    QColor background;
    double ratio;
    QString fact;
};

// The area is in the image's own pixels. The background is found first because the ink is chosen
// by its contrast with it; the pale blends at glyph edges therefore don't lower the result. An
// area of one colour comes out at 1:1.
Contrast measureContrast(const QImage& image, const QRect& area, const QString& what) {
    const QColor background = pixelfacts::backgroundOf(image, area);
    const QColor ink = pixelfacts::mostContrasting(image, area, background);
    const double ratio = contrastRatio(ink, background);
    return {ink, background, ratio, measured(what, ratio, ink, background)};
}

} // namespace

// Qt Test runs the private slots in the order they stand. A failed check returns from its slot, so
// the first bad widget in a loop hides those after it, but the later slots still run.
class ReadabilityTest : public MainFormTestCase {
    Q_OBJECT

private slots:
    void theContrastRatioIsWcags_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        // White has luminance 1 and black 0, and the formula adds 0.05 to each: 1.05 / 0.05 = 21,
        // the largest ratio there is.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        // The same pair swapped, since callers may pass ink and background with either one the
        // lighter.
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself") << QColor(0, 0, 255) << QColor(0, 0, 255) << 1.0;
        // The lightest grey that passes on white, a figure quoted with the guidelines.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        // Pure blue has luminance 0.0722, so 1.05 / 0.1222 = 8.59.
        QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    }
    void theContrastRatioIsWcags() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two decimals, so half a unit of the last one is the
        // allowed error.
        QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.005,
                 qPrintable(QString::number(contrastRatio(first, second))));
    }

    void thePaletteIsTheThemeAskedFor() {
        const QString theme = qEnvironmentVariable("READABILITY_THEME");
        QVERIFY2(theme == u"light" || theme == u"dark", "READABILITY_THEME must be light or dark");
        const double window =
            themecolours::relativeLuminance(form_->palette().color(QPalette::Window));
        qInfo("window %s, style %s", qPrintable(describe(form_->palette().color(QPalette::Window))),
              qPrintable(QApplication::style()->name()));
        // The gap between the limits is deliberate: a mid-grey window such as #808080, luminance
        // about 0.22, passes as neither theme.
        QVERIFY2(lightTheme() ? window > 0.5 : window < 0.1,
                 qPrintable(QStringLiteral("window luminance %1").arg(window)));
    }

    void fieldsStayYellowWithDarkTextThatReads() {
        // The caret is drawn inverted, dark on the yellow whatever the text: away with it.
        form_->report()->setFocus();
        for (const Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form_->field(q);
            // The quantity's enum value is the index into the example texts, so both must keep the
            // same order.
            combo->setEditText(kWorkedExampleFields[static_cast<int>(q)]);
            const QImage image = pixelfacts::rendered(combo);
            // The line edit's geometry is relative to the combo box, as the image is, and leaves
            // the drop-down arrow out of the measurement.
            const QRect text = combo->lineEdit()->geometry();
            const auto [ink, background, ratio, fact] =
                measureContrast(image, text, combo->objectName() + u" text"_s);
            qInfo("%s", qPrintable(fact));
            QCOMPARE(describe(background), describe(pixelfacts::kFieldYellow));
            // The yellow is the same under every palette, so the text on it must be dark even
            // where the desktop's own text colour is light.
            QVERIFY2(themecolours::relativeLuminance(ink) < 0.05, qPrintable(fact));
            QVERIFY2(ratio >= kTextContrast, qPrintable(fact));
        }
    }

    void presetListsReadInEveryRowAndTheHighlightedOne() {
        for (const Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form_->field(q);
            combo->setFocus();
            // With row 1 current, row 0 is measured plain and row 1 highlighted; every field needs
            // at least two presets for this.
            combo->setCurrentIndex(1); // its row opens highlighted
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            QVERIFY(QTest::qWaitForWindowExposed(list->window()));
            const QImage image = pixelfacts::rendered(list->viewport());
            for (int row = 0; row < combo->count(); ++row) {
                // The row's rectangle is in viewport coordinates, which is why the viewport is
                // rendered and not the whole list.
                const QRect rowRect = list->visualRect(combo->model()->index(row, 0));
                const auto [ink, background, ratio, fact] = measureContrast(
                    image, rowRect,
                    QStringLiteral("%1 list row %2%3")
                        .arg(combo->objectName())
                        .arg(row)
                        .arg(row == combo->currentIndex() ? u" (highlighted)"_s : QString()));
                // One plain and one highlighted row are enough for the log; the check below still
                // covers every row.
                if (row <= 1)
                    qInfo("%s", qPrintable(fact));
                QVERIFY2(ratio >= kTextContrast, qPrintable(fact));
            }
            combo->hidePopup();
        }
    }

    void notesReadAndStayBlueOnALightWindow() {
        for (const char* name : {"AboutLab", "TarvoLab"}) {
            auto* label = form_->findChild<QLabel*>(name);
            const QImage image = pixelfacts::rendered(label);
            const auto [ink, background, ratio, fact] =
                measureContrast(image, image.rect(), QString::fromLatin1(name));
            qInfo("%s", qPrintable(fact));
            QVERIFY2(ratio >= kTextContrast, qPrintable(fact));
            // Pure blue on black reaches only 0.1222 / 0.05 = 2.44:1, so a dark theme needs a
            // lighter shade, and there the test asks only that blue be the strongest channel.
            if (lightTheme())
                QCOMPARE(describe(ink), describe(QColor(0, 0, 255)));
            else
                QVERIFY2(ink.blue() > ink.red() && ink.blue() > ink.green(), qPrintable(fact));
        }
    }

    void theDrawingsLinesStandOutAndStayBlackOnALightWindow() {
        QWidget* view = form_->findChild<QWidget*>("MainPic");
        const QImage image = pixelfacts::rendered(view);
        const auto [ink, background, ratio, fact] =
            measureContrast(image, image.rect(), u"MainPic lines"_s);
        qInfo("%s", qPrintable(fact));
        // The drawing must show the window's colour behind its lines, not a canvas of its own.
        QCOMPARE(describe(background), describe(form_->palette().color(QPalette::Window)));
        QVERIFY2(ratio >= kGraphicContrast, qPrintable(fact));
        if (lightTheme())
            QCOMPARE(describe(ink), describe(QColor(Qt::black)));
    }

    // The etched box round each group of fields, against the window it stands on.
    void groupFramesStandOut() {
        const QColor window = form_->palette().color(QPalette::Window);
        for (const char* name : {"CraneFrame", "DisFrame"}) {
            QWidget* frame = form_->findChild<QWidget*>(name);
            QVERIFY(frame);
            const QImage image = pixelfacts::rendered(frame);
            const QRect edge = image.rect();
            // Leaves a ring two pixels wide: in a 100 by 50 image, columns 0, 1, 98 and 99 and
            // rows 0, 1, 48 and 49. The captions and fields within can't then pass for the frame.
            const QRect inside = edge.adjusted(2, 2, -2, -2);
            // Starting from the window's colour, at 1:1, means that an edge with nothing drawn on
            // it keeps that ratio.
            QColor ink = window;
            for (int y = edge.top(); y <= edge.bottom(); ++y)
                for (int x = edge.left(); x <= edge.right(); ++x)
                    if (!inside.contains(x, y) &&
                        contrastRatio(QColor::fromRgb(image.pixel(x, y)), window) >
                            contrastRatio(ink, window))
                        ink = QColor::fromRgb(image.pixel(x, y));
            const double ratio = contrastRatio(ink, window);
            const QString fact = measured(QString::fromLatin1(name) + u" edge"_s, ratio, ink, window);
            qInfo("%s", qPrintable(fact));
            QVERIFY2(ratio >= themecolours::kFrameContrast, qPrintable(fact));
        }
    }

    void dropDownArrowsStandOut() {
        for (const Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form_->field(q);
            const QRect arrow = pixelfacts::arrowBox(combo);
            const QImage image = pixelfacts::rendered(combo);
            const auto [ink, background, ratio, fact] =
                measureContrast(image, arrow, combo->objectName() + u" arrow"_s);
            // One arrow stands for all in the log, though each is checked.
            if (q == Quantity::Q)
                qInfo("%s", qPrintable(fact));
            QVERIFY2(ratio >= kGraphicContrast, qPrintable(fact));
        }
    }

    void captionsAndButtonsRead() {
        QList<QWidget*> widgets;
        // The search goes through all levels of children, so a label or button added to the form
        // later is measured too.
        for (QLabel* label : form_->findChildren<QLabel*>())
            widgets << label;
        for (QPushButton* button : form_->findChildren<QPushButton*>())
            widgets << button;
        for (QWidget* widget : std::as_const(widgets)) {
            const QImage image = pixelfacts::rendered(widget);
            const QRect inside = image.rect().adjusted(3, 3, -3, -3); // clear of button frames
            const auto [ink, background, ratio, fact] =
                measureContrast(image, inside, widget->objectName());
            QVERIFY2(ratio >= kTextContrast, qPrintable(fact));
        }
    }

    void theReportAndItsSelectionRead() {
        fillWorkedExample(*form_);
        form_->calculate();
        ReportBox* report = form_->report();
        report->setFocus();
        // Taken once and used for both images, so that the plain and the selected text are
        // measured over the same pixels.
        const QRect secondLine = lineArea(report, 1);

        const QImage plain = pixelfacts::rendered(report->viewport());
        const auto [text, base, textRatio, textFact] =
            measureContrast(plain, secondLine, u"report text"_s);
        qInfo("%s", qPrintable(textFact));
        QVERIFY2(textRatio >= kTextContrast, qPrintable(textFact));

        report->selectAll();
        const QImage selected = pixelfacts::rendered(report->viewport());
        const auto [selectedText, band, selectionRatio, selectionFact] =
            measureContrast(selected, secondLine, u"report selection"_s);
        qInfo("%s", qPrintable(selectionFact));
        // Shows that the selection was really painted; otherwise the plain text would be measured
        // a second time and pass.
        QCOMPARE(describe(band), describe(report->palette().color(QPalette::Highlight)));
        QVERIFY2(selectionRatio >= kTextContrast, qPrintable(selectionFact));
    }

private:
    // The viewport's pixels of one report line, from its first to its last character.
    static QRect lineArea(ReportBox* report, int line) {
        QTextCursor cursor(report->document()->findBlockByNumber(line));
        const QRect start = report->cursorRect(cursor);
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QRect end = report->cursorRect(cursor);
        // The height comes from the start alone, so the line must not wrap. Ending at the last
        // character keeps the empty space to its right out of the area.
        return QRect(start.topLeft(), QPoint(end.left(), start.bottom()));
    }
};

QTEST_MAIN(ReadabilityTest)
#include "Readability_test.moc"
