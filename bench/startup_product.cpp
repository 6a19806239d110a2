// The program's own start-up (ui/main.cpp), marked at each phase and ended at its first frame.
#include "MainForm.h"
#include "applicationSetup.h"
#include "firstFrame.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    bench::markPhase("main");
    QApplication app(argc, argv);
    bench::markPhase("application");
    setUpApplication(app);
    bench::markPhase("setup");
    MainForm form;
    bench::markPhase("window");
    bench::FirstFrameWatcher watcher;
    form.installEventFilter(&watcher);
    form.show();
    bench::markPhase("shown");
    return QApplication::exec();
}
