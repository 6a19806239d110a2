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

namespace {

// What Qt's own texts read as: Chinese once its translation is installed.
QString qtCopyText() {
    return QCoreApplication::translate("QLineEdit", "&Copy");
}
QString qtOkText() {
    return QCoreApplication::translate("QPlatformTheme", "OK");
}
const QString kChineseCopy = u"复制(&C)"_qs;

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
        QVERIFY2(qtCopyText() == u"&Copy"_qs, "the translation came before the first frame");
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
        QCOMPARE(watch.okWhenShown(), u"确定"_qs);
    }

    void withoutInputTheIconAndTheTranslationFollowTheFirstFrame() {
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(qtCopyText(), kChineseCopy);
        QVERIFY(!form_->windowIcon().isNull());
    }

    // The fields are made editable through a line edit that brings a completer, because
    // setEditable(true) builds a completer over the presets, and with it the drop-down list,
    // only for the form to remove it. When Qt stops doing so, the line edits can go.
    void setEditableStillBuildsACompleterAndTheList() {
        QComboBox combo;
        combo.addItems({u"10"_qs, u"15"_qs});
        combo.setEditable(true);
        QVERIFY2(combo.completer(), "setEditable(true) makes no completer: fieldCombo's may go");
        QVERIFY(combo.completer()->model());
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
