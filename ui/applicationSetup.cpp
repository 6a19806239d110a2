#include "applicationSetup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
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

void useChineseTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator; // the message boxes set their button text themselves
}

} // namespace

void setUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("crane-wheel-load"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.cranewheelload.CraneWheelLoad"));
    QIcon icon(QStringLiteral(":/resources/icon.svg"));
    icon.addFile(QStringLiteral(":/resources/icon-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);
    useEmbeddedFont(app);
    useChineseTranslation(app);
}
