// SPDX-License-Identifier: MIT
// The yardstick under the floor: a bare Qt Widgets window of the program window's size, so that
// both put the same number of pixels on the screen, with nothing in it. What is left of a Qt
// start-up when no text is shown.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(625, 431);
    window.show();
    return QApplication::exec();
}
