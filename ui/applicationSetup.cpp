#include "applicationSetup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

namespace {

void useEmbeddedFont(QApplication& app) {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/WheelLoadSansSC.otf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return; // the resource is compiled in; without it Qt's default font still shows the text
    QFont font(families.front());
    font.setPixelSize(kApplicationFontPixels);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

// Qt's own translation folder on Linux, where the distribution installs it; a folder of the
// program's own beside it on Windows, where the program travels with its copy of Qt.
void useChineseTranslation(QApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    auto* translator = new QTranslator(&app);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QApplication::installTranslator(translator);
            return;
        }
    }
    delete translator; // the message boxes set their button text themselves
}

// Bitmaps at the usual sizes rather than the SVG, so that no platform needs Qt's SVG support;
// Qt scales the nearest one for any other size. Read by Qt's own PNG reader alone: left to
// guess, QImageReader first loads every image-format plugin installed (the SVG one among them)
// to ask whether it knows the file.
QIcon windowIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 256}) {
        QImageReader reader(QStringLiteral(":/resources/icons/icon-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

void setUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("crane-wheel-load"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.cranewheelload.CraneWheelLoad"));
    QApplication::setWindowIcon(windowIcon());
    useEmbeddedFont(app);
    useChineseTranslation(app);
}
