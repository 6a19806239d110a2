// SPDX-License-Identifier: MIT
// The set-up that waits for the window's first frame: whatever the user does first, Qt's
// translation is in place before a context menu or a message box opens, and without any input
// the icon and the translation arrive once the window is on the screen.
#include "MainForm.h"
#include "MainFormTestCase.h"
#include "MessageBoxCloser.h"
#include "applicationSetup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// What Qt's own texts read as: Chinese once its translation is installed.
QString qtCopyText() {
    return QCoreApplication::translate("QLineEdit", "&Copy");
}
QString qtOkText() {
    return QCoreApplication::translate("QPlatformTheme", "OK");
}
const QString kChineseCopy = u"复制(&C)"_s;

// Notes what Qt's translation makes of a standard button at the moment a message box is shown,
// before the box's own event loop runs anything that was waiting.
class BoxShowWatch : public QObject {
public:
    BoxShowWatch() { application().installEventFilter(this); }
    ~BoxShowWatch() override { application().removeEventFilter(this); }
    const QString& okWhenShown() const { return okWhenShown_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && okWhenShown_.isEmpty() &&
            qobject_cast<QMessageBox*>(watched))
            okWhenShown_ = qtOkText();
        return false;
    }

private:
    QString okWhenShown_;
};

} // namespace

class StartupSetupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainForm> form_;

private slots:
    void initTestCase() { setUpApplication(application()); }

    // Every test starts as the program does: set up, the window made and shown, and nothing yet
    // processed of what showing it asked for, so its first frame is still to come.
    void init() {
        for (QTranslator* translator : application().findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QApplication::setWindowIcon(QIcon());
        form_ = std::make_unique<MainForm>();
        finishSetUpAfterFirstFrame(application(), *form_);
        form_->show();
        QVERIFY2(qtCopyText() == u"&Copy"_s, "the translation came before the first frame");
    }
    void cleanup() { form_.reset(); }

    void aRightClickBeforeTheFirstFrameOpensATranslatedMenu() {
        // Through the window, as the window system delivers it: that path makes the context-menu
        // event of a right click.
        QLineEdit* field = form_->field(wheelload::Quantity::Q)->lineEdit();
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {},
                          field->mapTo(form_.get(), field->rect().center()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "a right click in a field opens its context menu");
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text().section(u'\t', 0, 0); // drop the shortcut
        menu->close();
        QVERIFY2(texts.contains(kChineseCopy), qPrintable(texts.join(u'|')));
    }

    void enterBeforeTheFirstFrameOpensABoxWithTheTranslationInPlace() {
        // Enter in an empty field calculates, and the zero guard opens its warning box.
        BoxShowWatch watch;
        MessageBoxCloser closer;
        QTest::keyClick(form_->field(wheelload::Quantity::Q), Qt::Key_Return);
        QVERIFY2(closer.seen(), "Enter in an empty field shows the zero warning");
        QCOMPARE(watch.okWhenShown(), u"确定"_s);
    }

    void withoutInputTheIconAndTheTranslationFollowTheFirstFrame() {
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // Not QTRY_VERIFY: Qt 6.8's QTRY_ macros narrow their timeout to int inside themselves,
        // which -Wconversion reports at every use.
        QVERIFY2(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }),
                 "no window icon within 5 s of the first frame");
        QCOMPARE(qtCopyText(), kChineseCopy);
        QVERIFY(!form_->windowIcon().isNull());
    }

    // The fields are made editable through a line edit that brings a completer, because
    // setEditable(true) builds a completer over the presets, and with it the drop-down list,
    // only for the form to remove it. When Qt stops doing so, the line edits can go.
    void setEditableStillBuildsACompleterAndTheList() {
        QComboBox combo;
        combo.addItems({u"10"_s, u"15"_s});
        combo.setEditable(true);
        QVERIFY2(combo.completer(), "Qt " QT_VERSION_STR "'s setEditable(true) makes no "
                                    "completer: fieldCombo's line edit may go");
        QVERIFY(combo.completer()->model());
    }

    // The fields get their presets under a placeholder text, because from Qt 6.8 on a combo
    // box that picks an item makes its list to mark it there, and one without a placeholder
    // picks the first item added. When Qt stops doing so, the placeholder can go.
    void pickingTheFirstItemStillMakesTheList() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt " QT_VERSION_STR " makes a combo box's list only when it is asked for: the "
              "fields' placeholder text is needed from Qt 6.8 on");
#endif
        QComboBox combo;
        combo.addItem(u"10"_s);
        QCOMPARE(combo.currentIndex(), 0);
        QVERIFY2(!combo.findChildren<QAbstractItemView*>().isEmpty(),
                 "Qt " QT_VERSION_STR " picks an item without making the list: the fields' "
                 "placeholder text may go");
    }

    // The fields' list is made when it first drops down: none at start.
    void noFieldsListIsMadeBeforeItDropsDown() {
        for (const wheelload::Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form_->field(q);
            QVERIFY(combo->findChildren<QAbstractItemView*>().isEmpty());
            QVERIFY(!combo->completer());
        }
    }
};

QTEST_MAIN(StartupSetupTest)
#include "StartupSetup_test.moc"
