// SPDX-License-Identifier: MIT
#pragma once

#include "MainForm.h"
#include "applicationSetup.h"
#include "qtText.h"
#include "workedExample.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>
#include <span>
#include <string_view>

// The application the test program runs.
inline QApplication& application() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The base of the window's test programs: the application is set up as the program sets it up,
// and every test function gets a main window of its own, made, shown and active. Qt Test calls
// these slots by name for the derived test case as well.
class MainFormTestCase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<MainForm> form_;

    // A click with the mouse on the button of that object name.
    void clickButton(const char* name) {
        auto* button = form_->findChild<QPushButton*>(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase() { setUpApplication(application()); }
    void init() {
        form_ = std::make_unique<MainForm>();
        if (!setUpFinished_) {
            finishSetUpAfterFirstFrame(application(), *form_);
            setUpFinished_ = true;
        }
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

private:
    bool setUpFinished_ = false;
};

// Types text key by key, as a user or an input method would; QTest::keyClicks takes Latin-1 only.
inline void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline QStringList qtStrings(std::span<const std::u16string_view> texts) {
    QStringList list;
    for (const std::u16string_view text : texts)
        list << toQString(text);
    return list;
}

// Report lines as the report box holds them, a line feed between two.
inline QString boxText(std::span<const std::u16string_view> lines) {
    return toQString(wheelload::testing::joinLines(lines, u"\n"));
}

// The worked example's field texts, in reading order.
inline const QStringList kWorkedExampleFields = qtStrings(wheelload::testing::kWorkedExampleFields);

// The worked example's field texts put into the fields as they are, all at once.
inline void fillWorkedExample(MainForm& form) {
    for (const wheelload::Quantity q : wheelload::kAllQuantities)
        form.field(q)->setEditText(kWorkedExampleFields[static_cast<int>(q)]);
}

// The worked example typed into the fields, each focused in turn, key by key.
inline void typeWorkedExample(MainForm& form) {
    for (const wheelload::Quantity q : wheelload::kAllQuantities) {
        form.field(q)->setFocus();
        typeInto(form.field(q), kWorkedExampleFields[static_cast<int>(q)]);
    }
}
