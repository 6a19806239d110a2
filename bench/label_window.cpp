// What any window of this program pays before its own controls: the program's application
// set-up and one line of Chinese text. Set between the empty window and the program, it tells
// how much of their difference is showing text at all and how much is the window's content.
#include "applicationSetup.h"
#include "firstFrame.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    bench::markPhase("main");
    QApplication app(argc, argv);
    bench::markPhase("application");
    setUpApplication(app);
    bench::markPhase("setup");
    QWidget window;
    window.setFixedSize(625, 431);
    auto* label = new QLabel(QStringLiteral(u"吊车轮压计算"), &window);
    label->move(10, 10);
    bench::markPhase("window");
    bench::FirstFrameWatcher watcher;
    window.installEventFilter(&watcher);
    window.show();
    bench::markPhase("shown");
    return QApplication::exec();
}
