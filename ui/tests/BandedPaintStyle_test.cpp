// SPDX-License-Identifier: MIT
// The scroll bars and the field frames painted in bands: what the wrapped style paints, in every
// state and at whole and fractional scales, and no worker thread started to paint them when the
// whole window first paints, nor when the report box takes the focus.
#include "BandedPaintStyle.h"
#include "MainForm.h"
#include "ReportBox.h"
#include "applicationSetup.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The threads of this process, where Linux lists them; -1 elsewhere. Under wine the folder
// lists wine's own threads, not the program's.
int threadCount() {
#ifdef Q_OS_LINUX
    const QDir tasks(QStringLiteral("/proc/self/task"));
    return tasks.exists() ? static_cast<int>(tasks.count()) - 2 : -1; // less "." and ".."
#else
    return -1;
#endif
}

QStyleOptionSlider barOption(Qt::Orientation orientation, QSize size, QStyle::State extra,
                             QStyle::SubControls active) {
    QScrollBar bar(orientation);
    bar.resize(size);
    bar.setRange(0, 100);
    bar.setPageStep(30);
    bar.setValue(40);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.styleObject = nullptr; // the bar is gone when the option is used
    option.rect = QRect(QPoint(), size); // where QScrollBar puts it, as Fusion expects
    option.orientation = orientation;
    option.state |= extra;
    if (orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 30;
    option.singleStep = 1;
    option.sliderPosition = option.sliderValue = 40;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = active;
    return option;
}

// The bar drawn over a background of stripes, which the bar must leave as they are where it
// draws nothing.
QImage drawn(const QStyle& style, const QStyleOptionSlider& option, qreal scale) {
    const QSize size(option.rect.right() + 7, option.rect.bottom() + 11);
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    for (int y = 0; y < size.height(); ++y)
        painter.fillRect(0, y, size.width(), 1, y % 2 ? QColor(200, 40, 40) : QColor(20, 90, 200));
    painter.setClipRect(option.rect); // as a widget's painter is clipped to the widget
    style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter);
    return image;
}

// A field's frame or a focus rectangle drawn over the same stripes.
QImage drawnFrame(const QStyle& style, QStyle::PrimitiveElement element, QSize size,
                  bool focused, qreal scale) {
    QStyleOptionFrame option;
    option.rect = QRect(QPoint(3, 5), size);
    // Fusion draws a focus rectangle only after the focus moved by keyboard.
    option.state = QStyle::State_Enabled |
                   (focused ? QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange
                            : QStyle::State_None);
    option.lineWidth = 1;
    option.palette = QApplication::palette();
    const QSize imageSize(option.rect.right() + 7, option.rect.bottom() + 11);
    QImage image(imageSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    for (int y = 0; y < imageSize.height(); ++y)
        painter.fillRect(0, y, imageSize.width(), 1,
                         y % 2 ? QColor(200, 40, 40) : QColor(20, 90, 200));
    style.drawPrimitive(element, &option, &painter);
    return image;
}

// A tile goes through a premultiplied image: a translucent pixel may come back two levels of
// grey apart at most, unseen. Otherwise the tiles hold what the wrapped style paints.
constexpr int kPremultipliedLevels = 2;

struct Difference {
    int pixels = 0;
    int levels = 0;
};

Difference differenceOf(const QImage& actual, const QImage& expected) {
    Difference difference;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (a == e)
                continue;
            ++difference.pixels;
            difference.levels =
                std::max({difference.levels, std::abs(qRed(a) - qRed(e)),
                          std::abs(qGreen(a) - qGreen(e)), std::abs(qBlue(a) - qBlue(e))});
        }
    }
    return difference;
}

} // namespace

class BandedPaintStyleTest : public QObject {
    Q_OBJECT

private slots:
    // First, before anything in this program has started Qt's worker threads.
    void paintsTheWindowWithoutWorkerThreads() {
        if (threadCount() < 0)
            QSKIP("counts the process's threads only on Linux");
        setUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        MainForm form;
        const int before = threadCount();
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.grab();
        QCOMPARE(threadCount(), before);
        // The focused report box strokes a focus frame round its whole height, the schematic
        // reached with Tab a focus rectangle.
        for (const char* name : {"OutputTxt", "MainPic"}) {
            auto* focused = form.findChild<QWidget*>(QLatin1StringView(name));
            for (int tabs = 0; tabs < 20 && !focused->hasFocus(); ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(focused->hasFocus());
            form.grab();
            QVERIFY2(threadCount() == before, name);
        }

        // The same bar as the wrapped style paints it does start them: what the count above
        // would have seen.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        drawn(*fusion, barOption(Qt::Vertical, {14, 241}, {}, {}), 1);
        QVERIFY2(threadCount() > before,
                 "Qt " QT_VERSION_STR " painted a long bar on one thread: the bands may go");
    }

    void paintsWhatTheWrappedStylePaints_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("active");
        QTest::addColumn<qreal>("scale");
        const QStyle::State enabled = QStyle::State_Enabled;
        struct Case {
            const char* name;
            Qt::Orientation orientation;
            QSize size;
            QStyle::State state;
            QStyle::SubControls active;
            qreal scale;
        };
        const int band = BandedPaintStyle::tileSide(1);
        const Case cases[] = {
            {"report box's vertical bar", Qt::Vertical, {14, 241}, enabled, {}, 1},
            {"report box's horizontal bar", Qt::Horizontal, {273, 14}, enabled, {}, 1},
            {"short bar, not banded", Qt::Vertical, {14, band - 3}, enabled, {}, 1},
            {"one pixel past a band", Qt::Vertical, {14, band + 1}, enabled, {}, 1},
            {"slider under the mouse",
             Qt::Vertical,
             {14, 241},
             enabled | QStyle::State_MouseOver,
             QStyle::SC_ScrollBarSlider,
             1},
            {"slider dragged",
             Qt::Vertical,
             {14, 241},
             enabled | QStyle::State_Sunken,
             QStyle::SC_ScrollBarSlider,
             1},
            {"arrow pressed",
             Qt::Horizontal,
             {273, 14},
             enabled | QStyle::State_Sunken,
             QStyle::SC_ScrollBarAddLine,
             1},
            {"disabled", Qt::Vertical, {14, 241}, {}, {}, 1},
            {"twice the pixels", Qt::Vertical, {14, 241}, enabled, {}, 2},
            {"three times the pixels", Qt::Horizontal, {273, 14}, enabled, {}, 3},
            {"a fractional scale", Qt::Vertical, {14, 241}, enabled, {}, 1.5},
        };
        for (const Case& c : cases)
            QTest::newRow(c.name) << c.orientation << c.size << int(c.state) << int(c.active)
                                  << c.scale;
    }
    void paintsWhatTheWrappedStylePaints() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(QSize, size);
        QFETCH(int, state);
        QFETCH(int, active);
        QFETCH(qreal, scale);
        const QStyleOptionSlider option =
            barOption(orientation, size, QStyle::State(state), QStyle::SubControls(active));
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const BandedPaintStyle banded(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = drawn(*fusion, option, scale);
        const QImage actual = drawn(banded, option, scale);
        QCOMPARE(actual.size(), expected.size());
        const Difference difference = differenceOf(actual, expected);
        QVERIFY2(difference.levels <= kPremultipliedLevels,
                 qPrintable(QStringLiteral("%1 pixels differ, by up to %2 levels")
                                .arg(difference.pixels)
                                .arg(difference.levels)));
    }

    void paintsTheFrameTheWrappedStylePaints_data() {
        QTest::addColumn<QStyle::PrimitiveElement>("element");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<qreal>("scale");
        const auto field = QStyle::PE_FrameLineEdit;
        QTest::newRow("the focused report box") << field << QSize(289, 257) << true << 1.0;
        QTest::newRow("the report box without focus") << field << QSize(289, 257) << false << 1.0;
        QTest::newRow("a focused field") << field << QSize(73, 20) << true << 1.0;
        QTest::newRow("one pixel past a band")
            << field << QSize(60, BandedPaintStyle::tileSide(1) + 1) << true << 1.0;
        QTest::newRow("twice the pixels") << field << QSize(289, 257) << true << 2.0;
        QTest::newRow("a fractional scale") << field << QSize(289, 257) << true << 1.5;
        QTest::newRow("the schematic's focus rectangle")
            << QStyle::PE_FrameFocusRect << QSize(465, 121) << true << 1.0;
    }
    void paintsTheFrameTheWrappedStylePaints() {
        QFETCH(QStyle::PrimitiveElement, element);
        QFETCH(QSize, size);
        QFETCH(bool, focused);
        QFETCH(qreal, scale);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const BandedPaintStyle banded(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage expected = drawnFrame(*fusion, element, size, focused, scale);
        const QImage actual = drawnFrame(banded, element, size, focused, scale);
        QVERIFY(expected != drawnFrame(*fusion, element, {}, focused, scale)); // it drew
        const Difference difference = differenceOf(actual, expected);
        QVERIFY2(difference.levels <= kPremultipliedLevels,
                 qPrintable(QStringLiteral("%1 pixels differ, by up to %2 levels")
                                .arg(difference.pixels)
                                .arg(difference.levels)));
    }
};

QTEST_MAIN(BandedPaintStyleTest)
#include "BandedPaintStyle_test.moc"
