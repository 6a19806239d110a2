// SPDX-License-Identifier: MIT
// The window under every Qt style installed, as a desktop sets one (QT_STYLE_OVERRIDE, -style or
// the platform theme): each style's own palette is put in place with it, then the application
// is set up as the program sets it up. Judged from the rendered pixels, not from widget classes:
// the drop-down arrows, the fields' borders and the group frames are drawn, and the typed text
// of every field shows whole. The first row takes the style this process started with.
#include "FormLayout.h"
#include "MainForm.h"
#include "MainFormTestCase.h"
#include "applicationSetup.h"
#include "pixelFacts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>

using themecolours::contrastRatio;
using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {

// A line counts as drawn where it differs from what lies on both sides of it at least this much:
// the faintest that Fusion draws, its etched frames on a dark window, measure about 1.25:1.
constexpr double kVisibleLine = 1.15;
// Of the pixels along a side of a box, at least this share must show its line; corners are
// rounded.
constexpr double kDrawnShare = 0.9;

// The rows of ink the text takes in the application font, drawn with nothing in its way.
int inkHeightOf(const QString& text) {
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 40), text);
    }
    return pixelfacts::inkBounds(image, image.rect(), Qt::white, 2.0).height();
}

// The share of the side's positions (along it, clear of the corners) at which some pixel within
// `depth` of the edge stands out from `outside` and from `inside` alike.
double drawnShare(const QImage& image, const QRect& box, Qt::Edge side, int depth,
                  const QColor& outside, const QColor& inside) {
    const bool horizontal = side == Qt::TopEdge || side == Qt::BottomEdge;
    const int length = horizontal ? box.width() : box.height();
    int drawn = 0;
    int positions = 0;
    for (int along = 3; along < length - 3; ++along, ++positions) {
        for (int in = 0; in < depth; ++in) {
            QPoint p;
            switch (side) {
            case Qt::TopEdge:
                p = {box.left() + along, box.top() + in};
                break;
            case Qt::BottomEdge:
                p = {box.left() + along, box.bottom() - in};
                break;
            case Qt::LeftEdge:
                p = {box.left() + in, box.top() + along};
                break;
            case Qt::RightEdge:
                p = {box.right() - in, box.top() + along};
                break;
            }
            const QColor colour = QColor::fromRgb(image.pixel(p));
            if (contrastRatio(colour, outside) >= kVisibleLine &&
                contrastRatio(colour, inside) >= kVisibleLine) {
                ++drawn;
                break;
            }
        }
    }
    return positions ? double(drawn) / positions : 0;
}

} // namespace

class AnyStyleTest : public QObject {
    Q_OBJECT

private slots:
    void everyStyleThatADesktopMaySetIsInstalled() {
        const QStringList keys = QStyleFactory::keys();
        qInfo("styles: %s", qPrintable(keys.join(u", ")));
        for (const char* style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"})
            QVERIFY2(keys.contains(QLatin1String(style), Qt::CaseInsensitive),
                     qPrintable(QStringLiteral("no %1 style; Debian's adwaita-qt6 brings Adwaita")
                                    .arg(QLatin1String(style))));
    }

    void looksAsLaidOut_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow(qPrintable(u"as started: "_s + QApplication::style()->name())) << QString();
        for (const QString& key : QStyleFactory::keys())
            QTest::newRow(qPrintable(key)) << key;
    }
    void looksAsLaidOut() {
        QFETCH(QString, style);
        if (!style.isEmpty()) {
            QApplication::setStyle(style);
            QApplication::setPalette(QApplication::style()->standardPalette());
        }
        const QColor desktopWindow = QApplication::palette().color(QPalette::Window);
        setUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // The layout's style, with the desktop's colours.
        QCOMPARE(pixelfacts::describe(QApplication::palette().color(QPalette::Window)),
                 pixelfacts::describe(desktopWindow));

        MainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        fillWorkedExample(form);
        form.findChild<QWidget*>("CalBtn")->setFocus(); // no caret in the fields
        const QImage image = pixelfacts::rendered(&form);
        const QColor window = form.palette().color(QPalette::Window);

        for (const char* name : {"CraneFrame", "DisFrame"}) {
            const QRect box = formlayout::pixelRect(formlayout::placement(name));
            for (const Qt::Edge side : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
                const double share = drawnShare(image, box, side, 3, window, window);
                QVERIFY2(share >= kDrawnShare,
                         qPrintable(QStringLiteral("%1: side %2 drawn along %3 %")
                                        .arg(QLatin1String(name))
                                        .arg(int(side))
                                        .arg(100 * share)));
            }
        }

        for (const Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form.field(q);
            const QString name = combo->objectName();
            const QRect box(combo->mapTo(&form, QPoint()), combo->size());
            for (const Qt::Edge side : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
                const double share = drawnShare(image, box, side, 1, window, pixelfacts::kFieldYellow);
                QVERIFY2(share >= kDrawnShare,
                         qPrintable(QStringLiteral("%1: border side %2 drawn along %3 %")
                                        .arg(name)
                                        .arg(int(side))
                                        .arg(100 * share)));
            }

            const QRect arrow = pixelfacts::arrowBox(combo).translated(box.topLeft());
            const double arrowContrast = pixelfacts::contrastIn(image, arrow);
            QVERIFY2(arrowContrast >= themecolours::kGraphicContrast,
                     qPrintable(QStringLiteral("%1: arrow at %2:1").arg(name).arg(arrowContrast)));

            const QRect edit(combo->lineEdit()->mapTo(&form, QPoint()), combo->lineEdit()->size());
            const QRect ink = pixelfacts::inkBounds(image, edit, pixelfacts::kFieldYellow, 2.0);
            const int whole = inkHeightOf(combo->currentText());
            QVERIFY2(ink.height() == whole,
                     qPrintable(QStringLiteral("%1: text %2 px tall of %3, in a %4-px edit box")
                                    .arg(name)
                                    .arg(ink.height())
                                    .arg(whole)
                                    .arg(edit.height())));
        }
    }
};

QTEST_MAIN(AnyStyleTest)
#include "AnyStyle_test.moc"
