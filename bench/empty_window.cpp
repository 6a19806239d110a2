// The yardstick for the program's start-up: a bare Qt Widgets window of the program window's
// size, so that both put the same number of pixels on the screen, with nothing in it.
#include "firstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    bench::markPhase("main");
    QApplication app(argc, argv);
    bench::markPhase("application");
    QWidget window;
    window.setFixedSize(625, 431);
    bench::markPhase("window");
    bench::FirstFrameWatcher watcher;
    window.installEventFilter(&watcher);
    window.show();
    bench::markPhase("shown");
    return QApplication::exec();
}
