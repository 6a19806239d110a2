// SPDX-License-Identifier: MIT
#include "MainForm.h"
#include "applicationSetup.h"

#include <QApplication>
#ifdef Q_OS_WASM
#include "browserWorkarounds.h"
#include "pageAfterQuit.h"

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
    // shown, and the focus the form gave its first field ends in the second: it is given again,
    // and the console says so while it is needed.
    QWidget* first = form.field(wheelload::Quantity::Q);
    if (const QWidget* focused = QApplication::focusWidget();
        focused && focused != first && !first->isAncestorOf(focused))
        qCInfo(browserWorkarounds, "the first field's focus given back from %s",
               qPrintable(focused->objectName()));
    first->setFocus();
    // exec() never returns there: Qt leaves the page to the browser's own loop. The tab, which
    // the page cannot close, would stay blank.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &showPageAfterQuit);
#endif
    return QApplication::exec();
}
