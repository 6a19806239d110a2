// SPDX-License-Identifier: MIT
// Every text of the window against its own background, the drawing's lines and the drop-down
// arrows against theirs, and every control's outline against what surrounds it, measured from
// rendered pixels under the palette the desktop gives. CTest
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
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>

#include <memory>

using pixelfacts::describe;
using pixelfacts::mostCommon;
using pixelfacts::mostContrasting;
using pixelfacts::pixelsOf;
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

// Where on a control its outline is measured.
enum class OutlinePart {
    Edge,      // the control's outermost ring of pixels, against the window
    BarGroove, // a scroll bar's groove, clear of its handle, against the window
    BarHandle, // a scroll bar's handle and the line round it, against the groove
};

} // namespace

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

    // Each control's outline, in the window as it is drawn, with the focus on the schematic, away
    // from every control measured: a button's and a field's outermost ring, which is all outline
    // on its straight sides, and the report's frame, against the window; a scroll bar's groove
    // against the window, and its handle against the groove.
    void outlinesStandOut_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<OutlinePart>("part");
        QTest::addColumn<int>("orientation");
        for (const char* button : {"CalBtn", "ClsBtn", "QuitBtn"})
            QTest::newRow(button) << QString::fromLatin1(button) << OutlinePart::Edge << 0;
        for (const formlayout::FieldSpec& field : formlayout::fields())
            QTest::newRow(field.comboName.data())
                << QString::fromLatin1(field.comboName) << OutlinePart::Edge << 0;
        QTest::newRow("OutputTxt frame") << u"OutputTxt"_s << OutlinePart::Edge << 0;
        for (const auto& [name, orientation] :
             {std::pair("vertical", Qt::Vertical), std::pair("horizontal", Qt::Horizontal)}) {
            QTest::addRow("OutputTxt %s bar's groove", name)
                << u"OutputTxt"_s << OutlinePart::BarGroove << int(orientation);
            QTest::addRow("OutputTxt %s bar's handle", name)
                << u"OutputTxt"_s << OutlinePart::BarHandle << int(orientation);
        }
    }
    void outlinesStandOut() {
        QFETCH(QString, control);
        QFETCH(OutlinePart, part);
        QFETCH(int, orientation);
        // A report longer and wider than the box, so that each bar has a handle to move.
        fillWorkedExample(*form_);
        form_->calculate();
        form_->report()->moveCursor(QTextCursor::End);
        form_->report()->insertPlainText(u"\n"_s + QString(120, u'＝'));
        form_->findChild<QWidget*>(u"MainPic"_s)->setFocus();
        QWidget* widget = form_->findChild<QWidget*>(control);
        QVERIFY(widget);
        const QImage image = pixelfacts::rendered(form_.get());
        const double scale = image.devicePixelRatio();
        // A rectangle of the widget's in the window's image.
        const auto inImage = [&](QWidget* of, const QRect& rect) {
            const QRect logical(of->mapTo(form_.get(), rect.topLeft()), rect.size());
            return QRect((QPointF(logical.topLeft()) * scale).toPoint(),
                         (QSizeF(logical.size()) * scale).toSize());
        };
        const QColor window = form_->palette().color(QPalette::Window);
        QString what = QTest::currentDataTag();
        QColor ink;
        QColor on = window;
        if (part == OutlinePart::Edge) {
            const QRect edge = inImage(widget, widget->rect());
            const int ring = std::max(1, int(scale));
            ink = mostCommon(pixelsOf(image, edge, edge.adjusted(ring, ring, -ring, -ring)));
        } else {
            auto* report = qobject_cast<ReportBox*>(widget);
            QScrollBar* bar = orientation == Qt::Vertical ? report->verticalScrollBar()
                                                          : report->horizontalScrollBar();
            QVERIFY2(bar->maximum() > bar->minimum(), qPrintable(what + u": no handle"_s));
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = bar->orientation();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = option.sliderValue = bar->value();
            option.pageStep = bar->pageStep();
            option.singleStep = bar->singleStep();
            if (bar->orientation() == Qt::Horizontal)
                option.state |= QStyle::State_Horizontal;
            const auto rectOf = [&](QStyle::SubControl sub) {
                return inImage(
                    bar, bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, sub, bar));
            };
            // The handle with the line drawn round it, a pixel past it on every side.
            const QRect handle = rectOf(QStyle::SC_ScrollBarSlider)
                                     .adjusted(-int(scale), -int(scale), int(scale), int(scale));
            const QList<QColor> groove =
                pixelsOf(image, rectOf(QStyle::SC_ScrollBarGroove), handle);
            if (part == OutlinePart::BarGroove) {
                ink = mostContrasting(groove, window);
            } else {
                on = mostCommon(groove);
                ink = mostContrasting(pixelsOf(image, handle), on);
            }
        }
        const double ratio = contrastRatio(ink, on);
        const QString fact = measured(what, ratio, ink, on);
        qInfo("%s", qPrintable(fact));
        QVERIFY2(ratio >= kGraphicContrast, qPrintable(fact));
    }

    // What themecolours::outlinedPalette leans on: Fusion outlines a field with its palette's
    // Window colour darkened by 140 %, and so not at all on a black window.
    void fusionStillOutlinesWithTheWindowDarkened() {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
        QStyleOptionFrame option;
        option.rect = QRect(0, 0, 60, 20);
        option.state = QStyle::State_Enabled;
        option.palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        fusion->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter);
        painter.end();
        const QColor drawn = QColor::fromRgb(image.pixel(30, 0));
        QVERIFY2(describe(drawn) == describe(QColor(0x80, 0x80, 0x80).darker(140)),
                 qPrintable(u"Qt "_s + QString::fromLatin1(qVersion()) +
                            u" outlines a field in "_s + describe(drawn) +
                            u": outlinedPalette's model of Fusion needs another look"_s));
        qInfo("Qt %s: Fusion still outlines with the Window colour darkened", qVersion());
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
