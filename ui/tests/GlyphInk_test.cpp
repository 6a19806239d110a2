// SPDX-License-Identifier: MIT
#include "FormLayout.h"
#include "MainFormTestCase.h"
#include "ReportBox.h"
#include "themeColours.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QResource>
#include <QTest>
#include <QtEndian>

#include <cmath>

using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray embeddedFont() {
    const QResource resource(QStringLiteral(":/fonts/WheelLoadSansSC.otf"));
    return resource.uncompressedData();
}

// The big-endian integer at a byte offset of a font table.
template <typename T> T tableField(const QByteArray& table, int offset) {
    return qFromBigEndian<T>(table.constData() + offset);
}

// A dark pixel on the white background the text is drawn on.
bool inked(QRgb pixel) {
    return qGray(pixel) < 215;
}

// The lowest row of the image, within the columns, that holds ink; -1 if none.
int lowestInkRow(const QImage& image, int left, int right) {
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
            if (inked(image.pixel(x, y)))
                return y;
    return -1;
}

} // namespace

// The glyphs as the window draws them: whole below the baseline on every platform (Windows'
// GDI cuts off ink beyond the font's Windows descent), in lines one em tall, and a box for a
// character that no font can draw.
class GlyphInkTest : public MainFormTestCase {
    Q_OBJECT

private slots:
    // A regenerated font must not bring back the cut-off tails: the Windows ascent and descent
    // hold every glyph's outline, while the typographic metrics Qt lays lines out by stay the
    // em box.
    void theWindowsMetricsHoldEveryGlyph() {
        const QByteArray data = embeddedFont();
        const QRawFont raw(data, 1000); // one pixel per font unit
        QVERIFY(raw.isValid());
        QCOMPARE(raw.unitsPerEm(), 1000.0);
        const QByteArray os2 = raw.fontTable("OS/2");
        const QByteArray maxp = raw.fontTable("maxp");
        QVERIFY(os2.size() >= 78 && maxp.size() >= 6);
        const int winAscent = tableField<quint16>(os2, 74);
        const int winDescent = tableField<quint16>(os2, 76);
        const int glyphCount = tableField<quint16>(maxp, 4);
        QVERIFY(glyphCount > 500);
        for (int glyph = 0; glyph < glyphCount; ++glyph) {
            const QRectF box = raw.pathForGlyph(static_cast<quint32>(glyph)).boundingRect();
            if (box.isNull())
                continue;
            // Qt's y grows downward: the bottom is the depth below the baseline. Qt's outlines
            // may stray by half a unit from the font's own.
            QVERIFY2(box.bottom() <= winDescent + 1 && -box.top() <= winAscent + 1,
                     qPrintable(QStringLiteral("glyph %1 spans %2 to %3; Windows holds %4 to %5")
                                    .arg(glyph)
                                    .arg(-box.bottom())
                                    .arg(-box.top())
                                    .arg(-winDescent)
                                    .arg(winAscent)));
        }
        constexpr quint16 useTypoMetrics = 1 << 7;
        QVERIFY(tableField<quint16>(os2, 0) >= 4);
        QVERIFY(tableField<quint16>(os2, 62) & useTypoMetrics);
        QCOMPARE(tableField<qint16>(os2, 68), qint16(880));
        QCOMPARE(tableField<qint16>(os2, 70), qint16(-120));
        QCOMPARE(tableField<qint16>(os2, 72), qint16(0));
    }

    void linesAreOneEmTall() {
        const QFontMetrics metrics(QApplication::font());
        QCOMPARE(metrics.height(), formlayout::kApplicationFontPixels);
        QCOMPARE(metrics.lineSpacing(), formlayout::kApplicationFontPixels);
        QCOMPARE(metrics.descent(), 1);
    }

    // The caption and the report line drawn with their widgets' own fonts, through the glyph
    // rasteriser the widgets paint with: each glyph's ink goes as far below the baseline as its
    // outline does, give or take the pixel that hinting may move it by.
    void inkReachesBelowTheBaseline_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("the tail of Q in a caption") << u"QLab(0)"_s << u"Q"_s;
        QTest::newRow("the foot of ( in a caption") << u"QLab(0)"_s << u"("_s;
        QTest::newRow("the tail of Q in the report") << u"OutputTxt"_s << u"Q"_s;
        QTest::newRow("the loop of g in the report") << u"OutputTxt"_s << u"g"_s;
    }
    void inkReachesBelowTheBaseline() {
        QFETCH(QString, widget);
        QFETCH(QString, glyph);
        fillWorkedExample(*form_);
        clickButton("CalBtn");
        const auto* shown = form_->findChild<QWidget*>(widget);
        QVERIFY(shown);
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(shown))
            text = label->text();
        else
            text = form_->report()->toPlainText().section(u'\n', 1, 1);
        const qsizetype at = text.indexOf(glyph);
        QVERIFY2(at >= 0, qPrintable(text));

        const QFont font = shown->font();
        const QFontMetricsF metrics(font);
        QPainterPath outline;
        outline.addText(0, 0, font, glyph);
        const double depth = outline.boundingRect().bottom();
        QVERIFY2(depth > 2, qPrintable(QString::number(depth)));

        constexpr int baseline = 20;
        QImage image(qCeil(metrics.horizontalAdvance(text)) + 8, 2 * baseline, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(4, baseline), text);
        }
        const double left = 4 + metrics.horizontalAdvance(text.left(at));
        const int lowest = lowestInkRow(image, qFloor(left), qCeil(left + metrics.horizontalAdvance(glyph)));
        // Row `baseline` is the first below the baseline.
        const int wanted = baseline + static_cast<int>(std::floor(depth)) - 1;
        QVERIFY2(lowest >= wanted, qPrintable(QStringLiteral("\"%1\" of \"%2\" reaches row %3 below "
                                                             "the baseline, its outline row %4")
                                                  .arg(glyph, text)
                                                  .arg(lowest - baseline)
                                                  .arg(std::floor(depth))));
    }

    // A field centres its text by the height the font engine gives it, which Qt's Windows
    // engine takes from the font's Windows ascent and descent: the digits stand whole in it.
    void fieldTextStandsWholeInItsField() {
        form_->report()->setFocus(); // no caret in the field
        for (const Quantity q : wheelload::kAllQuantities) {
            QLineEdit* edit = form_->field(q)->lineEdit();
            const QString text = kWorkedExampleFields[static_cast<int>(q)];
            edit->setText(text);
            const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QColor background = QColor::fromRgb(image.pixel(image.width() - 2, 1));
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (themecolours::contrastRatio(QColor::fromRgb(image.pixel(x, y)),
                                                    background) > 2)
                        ink |= QRect(x, y, 1, 1);
            QPainterPath outline;
            outline.addText(0, 0, edit->font(), text);
            const int height = qFloor(outline.boundingRect().height());
            const QString fact = QStringLiteral("\"%1\" inked in rows %2 to %3 of %4, needs %5")
                                     .arg(text)
                                     .arg(ink.top())
                                     .arg(ink.bottom())
                                     .arg(image.height())
                                     .arg(height);
            QVERIFY2(ink.top() > 0 && ink.bottom() < image.height() - 1 && ink.height() >= height,
                     qPrintable(fact));
        }
    }

    // Text that no font on the machine can draw shows as boxes where its characters are, not as
    // nothing: pasted into a field, it is there to see and to correct.
    void charactersNoFontHasShowAsBoxes_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Thai after digits") << u"20ภาษาไทย"_s;
        QTest::newRow("Korean") << u"한국어"_s;
        QTest::newRow("an emoji") << u"🏗"_s;
        QTest::newRow("an ideograph beyond the basic plane") << u"𠀀"_s;
        QTest::newRow("everyday ideographs the font lacks") << u"吨鑫"_s;
    }
    void charactersNoFontHasShowAsBoxes() {
        QFETCH(QString, text);
        QComboBox* combo = form_->field(Quantity::Q);
        QLineEdit* edit = combo->lineEdit();
        QApplication::clipboard()->setText(text);
        combo->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), text);

        const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect textArea = edit->rect().adjusted(3, 2, -3, -2);
        const QColor background = QColor::fromRgb(image.pixel(textArea.right(), textArea.top()));
        int inkColumns = 0;
        for (int x = textArea.left(); x <= textArea.right(); ++x) {
            for (int y = textArea.top(); y <= textArea.bottom(); ++y) {
                if (themecolours::contrastRatio(QColor::fromRgb(image.pixel(x, y)), background) >
                    2) {
                    ++inkColumns;
                    break;
                }
            }
        }
        // What the text takes of the field, less the caret's column: at least half of it inked.
        const int shown = std::min(QFontMetrics(edit->font()).horizontalAdvance(text),
                                   textArea.width());
        QVERIFY2(inkColumns >= shown / 2, qPrintable(QStringLiteral("%1 of %2 columns inked")
                                                         .arg(inkColumns)
                                                         .arg(shown)));
    }
};

QTEST_MAIN(GlyphInkTest)
#include "GlyphInk_test.moc"
