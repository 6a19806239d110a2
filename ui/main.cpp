#include "FontconfigWarmUp.h"
#include "MainForm.h"
#include "applicationSetup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    FontconfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    setUpApplication(app);
    MainForm form;
    finishSetUpAfterFirstFrame(app, form);
    form.show();
    return QApplication::exec();
}
