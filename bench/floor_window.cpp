// SPDX-License-Identifier: MIT
// The fair floor for the program's start-up: what every Qt window that shows Chinese pays, that
// is fontconfig's start-up, the font database and the accessibility bridge that the first label
// starts. A window of the program's size and caption that shows one line of Chinese in the
// program's own embedded font, loaded and set the plain way; no icon, no translation, no
// controls.
#include "projectFacts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/WheelLoadSansSC.otf"));
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(12); // the program's application font
    QApplication::setFont(font);

    const QString caption = QString::fromUtf16(projectfacts::kDisplayName.data(),
                                               qsizetype(projectfacts::kDisplayName.size()));
    QWidget window;
    window.setWindowTitle(caption);
    window.setFixedSize(625, 431);
    auto* line = new QLabel(caption, &window);
    line->move(10, 10);
    window.show();
    return QApplication::exec();
}
