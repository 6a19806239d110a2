// SPDX-License-Identifier: MIT
#include "MainForm.h"
#include "applicationSetup.h"

#include <QApplication>
#ifdef Q_OS_WASM
#include <QComboBox>
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication(app);
    MainForm form;
    finishSetUpAfterFirstFrame(app, form);
    form.show();
#ifdef Q_OS_WASM
    // In the browser (Qt 6.8's wasm platform) the window is made active before its fields are
    // shown, and the focus the form gave its first field ends in the second: it is given again.
    form.field(wheelload::Quantity::Q)->setFocus();
#endif
    return QApplication::exec();
}
