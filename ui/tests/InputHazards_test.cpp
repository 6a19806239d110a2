// SPDX-License-Identifier: MIT
// Input that could change or hide a value without the user noticing, tried as a user meets it:
// the mouse wheel over the form, the preset lists' rows, the report's focus and selection, and
// the warning box's prompt.
#include "MainFormTestCase.h"
#include "MessageBoxCloser.h"
#include "ReportBox.h"
#include "pixelFacts.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {


// Notches of a mouse wheel over the widget's centre, delivered as the window system delivers
// them: to the window, which passes them to the widget under the pointer and lets Qt move the
// focus by the wheel where a widget's focus policy asks for that.
void turnWheel(QWidget* over, int notches) {
    QWidget* window = over->window();
    const QPointF local = over->mapTo(window, over->rect().center());
    QTest::mouseMove(window, local.toPoint());
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(local, window->mapToGlobal(local), QPoint(),
                          QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Straight to notify(): sendEvent() would mark the event as the program's own.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(window->windowHandle(), &wheel);
    }
    QApplication::processEvents();
}

} // namespace

class InputHazardsTest : public MainFormTestCase {
    Q_OBJECT

private slots:
    void theWheelChangesNoFieldWithoutTheFocus() {
        QComboBox* span = form_->field(Quantity::L);
        for (const int notches : {-2, 2}) {
            turnWheel(span->lineEdit(), notches);
            QCOMPARE(span->currentText(), QString());
            QCOMPARE(QApplication::focusWidget(), form_->field(Quantity::Q));
        }
        form_->field(Quantity::Qc)->setEditText(u"2.5"_s);
        turnWheel(form_->field(Quantity::Qc), -2);
        QCOMPARE(form_->field(Quantity::Qc)->currentText(), u"2.5"_s);
    }

    // The user is visibly working in that field: the wheel picks from its list, as a combo box
    // does on every desktop.
    void aFocusedFieldStillTakesTheWheel() {
        QComboBox* span = form_->field(Quantity::L);
        span->setFocus();
        turnWheel(span, -2);
        QCOMPARE(span->currentText(), u"15"_s);
    }

    void presetRowsAreOneAndAHalfLinesTall() {
        const int lineHeight = QFontMetrics(QApplication::font()).height();
        const int needed = static_cast<int>(std::ceil(1.5 * lineHeight));
        for (const Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form_->field(q);
            combo->setFocus();
            combo->setCurrentIndex(0);
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            QVERIFY(QTest::qWaitForWindowExposed(list->window()));
            for (int row = 0; row < combo->count(); ++row) {
                const QRect rect = list->visualRect(combo->model()->index(row, 0));
                QVERIFY2(rect.height() >= needed,
                         qPrintable(QStringLiteral("%1 row %2: %3 px, lines are %4 px")
                                        .arg(combo->objectName())
                                        .arg(row)
                                        .arg(rect.height())
                                        .arg(lineHeight)));
            }
            // The highlight, as drawn, is as tall as its row.
            const QImage image = pixelfacts::rendered(list->viewport());
            const QRect first = list->visualRect(combo->model()->index(0, 0));
            const QColor base = combo->palette().color(QPalette::Base);
            int rows = 0;
            for (int y = 0; y < image.height(); ++y)
                rows +=
                    themecolours::contrastRatio(QColor::fromRgb(image.pixel(first.left() + 1, y)),
                                                base) >= themecolours::kGraphicContrast;
            QVERIFY2(
                rows >= needed,
                qPrintable(
                    QStringLiteral("%1 highlight %2 px tall").arg(combo->objectName()).arg(rows)));
            combo->hidePopup();
        }
    }

    void theReportShowsItsFocusWithAFrame() {
        ReportBox* report = form_->report();
        form_->findChild<QPushButton*>("QuitBtn")->setFocus();
        const QImage before = pixelfacts::rendered(report);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), report);
        const QImage after = pixelfacts::rendered(report);
        const QColor window = form_->palette().color(QPalette::Window);
        // On each side, along its length, the frame changes to a colour that stands out from the
        // window at graphic contrast.
        const QRect box = report->rect();
        const auto shown = [&](QPoint p) {
            const QColor now = QColor::fromRgb(after.pixel(p));
            return now != QColor::fromRgb(before.pixel(p)) &&
                   themecolours::contrastRatio(now, window) >= themecolours::kGraphicContrast;
        };
        const struct {
            const char* side;
            QPoint from, step;
            int length;
        } sides[] = {
            {"top", box.topLeft(), {1, 0}, box.width()},
            {"bottom", box.bottomLeft(), {1, 0}, box.width()},
            {"left", box.topLeft(), {0, 1}, box.height()},
            {"right", box.topRight(), {0, 1}, box.height()},
        };
        for (const auto& side : sides) {
            int marked = 0;
            for (int i = 3; i < side.length - 3; ++i)
                marked += shown(side.from + i * side.step);
            QVERIFY2(marked >= 0.9 * (side.length - 6),
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels show the focus")
                                    .arg(QLatin1String(side.side))
                                    .arg(marked)
                                    .arg(side.length - 6)));
        }
    }

    void aSelectionOfSpacedLinesIsOneSolidBand() {
        fillWorkedExample(*form_);
        form_->calculate();
        ReportBox* report = form_->report();
        report->setFocus();
        // The heading and the seven data lines, down to the end of the empty line after them.
        QTextCursor selection(report->document()->findBlockByNumber(0));
        selection.setPosition(report->document()->findBlockByNumber(9).position(),
                              QTextCursor::KeepAnchor);
        report->setTextCursor(selection);
        const QImage image = pixelfacts::rendered(report->viewport());

        QTextCursor first(report->document()->findBlockByNumber(0));
        QTextCursor last(report->document()->findBlockByNumber(8));
        const QColor band = report->palette().color(QPalette::Highlight);
        const int left = report->cursorRect(first).left();
        const int top = report->cursorRect(first).top();
        const int bottom = report->cursorRect(last).bottom();
        // A row of the selection with no selection colour at the lines' start is a stripe. Every
        // line selected is longer than 60 pixels, and no glyph row is solid ink across them.
        QStringList gaps;
        for (int y = top; y <= bottom; ++y) {
            bool selected = false;
            for (int x = left; x < left + 60; ++x)
                selected |= QColor::fromRgb(image.pixel(x, y)) == band;
            if (!selected)
                gaps << QString::number(y);
        }
        QVERIFY2(gaps.isEmpty(), qPrintable(QStringLiteral("unselected rows %1 between %2 and %3")
                                                .arg(gaps.join(u' '))
                                                .arg(top)
                                                .arg(bottom)));
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (const char* button : {"CalBtn", "ClsBtn", "QuitBtn"}) {
            QTest::addRow("%s, Enter", button)
                << QString::fromLatin1(button) << int(Qt::Key_Return)
                << Qt::KeyboardModifiers(Qt::NoModifier);
            QTest::addRow("%s, the keypad's Enter", button)
                << QString::fromLatin1(button) << int(Qt::Key_Enter)
                << Qt::KeyboardModifiers(Qt::KeypadModifier);
            QTest::addRow("%s, Space", button)
                << QString::fromLatin1(button) << int(Qt::Key_Space)
                << Qt::KeyboardModifiers(Qt::NoModifier);
        }
    }

    // Enter presses the focused button as Space does: down while held, and what the button does
    // once it is let go.
    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        typeWorkedExample(*form_);
        auto* pressed = form_->findChild<QPushButton*>(button);
        QVERIFY(pressed);
        pressed->setFocus();
        int clicks = 0;
        connect(pressed, &QPushButton::clicked, this, [&] { ++clicks; });

        QTest::keyPress(pressed, Qt::Key(key), modifiers);
        QVERIFY(pressed->isDown());
        QCOMPARE(clicks, 0);
        QTest::keyRelease(pressed, Qt::Key(key), modifiers);
        QVERIFY(!pressed->isDown());
        QCOMPARE(clicks, 1);

        const QString report = form_->report()->toPlainText();
        if (button == u"CalBtn"_s) {
            QVERIFY(report.startsWith(u"基本数据如下："_s));
        } else if (button == u"ClsBtn"_s) {
            QCOMPARE(form_->field(Quantity::Q)->currentText(), QString());
        } else {
            QVERIFY(!form_->isVisible());
            return;
        }
        QVERIFY(form_->isVisible());
    }

    // Whether the window's buttons still need EnterPressButton: a plain QPushButton outside a
    // dialog ignores Enter on Qt 6.4. Fails once Qt presses it, so that it can go.
    void aPlainPushButtonStillIgnoresEnter() {
        QPushButton plain(u"plain"_s, form_.get());
        plain.show();
        plain.setFocus();
        int clicks = 0;
        connect(&plain, &QPushButton::clicked, this, [&] { ++clicks; });
        QTest::keyClick(&plain, Qt::Key_Return);
        QTest::keyClick(&plain, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY2(clicks == 0, "Qt " QT_VERSION_STR " presses a plain button with Enter: "
                              "ui/EnterPressButton may go");
    }

    // A click on the window behind an open box activates that window under some window
    // managers (openbox): the box takes the keyboard back, so that Enter still closes it.
    void aBoxTakesTheKeyboardBackFromItsWindow() {
        enum class Stage { Opening, WindowActivated, EnterPressed, GaveUp } stage = Stage::Opening;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            if (stage == Stage::Opening && QApplication::activeWindow() == box) {
                form_->activateWindow();
                stage = Stage::WindowActivated;
            } else if (stage == Stage::WindowActivated && QApplication::activeWindow() == box) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                stage = Stage::EnterPressed;
            } else if (clock.elapsed() > 3000) {
                stage = Stage::GaveUp;
                box->close();
            }
        });
        poll.start(5);
        form_->calculate(); // every field empty: the zero warning
        QVERIFY2(stage == Stage::EnterPressed,
                 "the box did not get the keyboard back from the window behind it");
        QVERIFY(!QApplication::activeModalWidget());
    }

    void theWarningPromptSitsAsFarFromBothEdges() {
        std::optional<std::pair<int, int>> gaps;
        MessageBoxCloser closer([&](const QMessageBox& box) {
            for (const QLabel* label : box.findChildren<QLabel*>()) {
                if (label->isVisible() && label->text() == box.text()) {
                    const QRect where = label->geometry();
                    gaps = {where.left(), box.width() - 1 - where.right()};
                }
            }
        });
        form_->calculate(); // every field empty: the zero warning, a box without an icon
        QVERIFY(closer.seen());
        QVERIFY(gaps);
        qInfo("prompt %d px from the left, %d px from the right", gaps->first, gaps->second);
        QVERIFY2(std::abs(gaps->first - gaps->second) <= 1,
                 qPrintable(QStringLiteral("%1 px from the left, %2 px from the right")
                                .arg(gaps->first)
                                .arg(gaps->second)));
    }
};

QTEST_MAIN(InputHazardsTest)
#include "InputHazards_test.moc"
