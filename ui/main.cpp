// SPDX-License-Identifier: MIT
#include "MainForm.h"
#include "applicationSetup.h"

#include <QApplication>

// Styles and fonts are set before the form is built; the deferred set-up is armed before it shows.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication(app);
    MainForm form;
    finishSetUpAfterFirstFrame(app, form);
    form.show();
    return QApplication::exec();
}
