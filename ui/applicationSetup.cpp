#include "applicationSetup.h"

#include "FormLayout.h"
#include "applicationId.h"
#include "themeColours.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace {

void useEmbeddedFont(QApplication& app) {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/WheelLoadSansSC.otf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return; // the resource is compiled in; without it Qt's default font still shows the text
    QFont font(families.front());
    font.setPixelSize(formlayout::kApplicationFontPixels);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

// The fixed layout's 20-pixel fields were made for Fusion's sizes: another style the desktop sets
// (Adwaita, say) draws them without arrows or borders and cuts their text, as it draws the group
// frames not at all. The colours stay the desktop's, also those of a style that brings its own
// palette (Adwaita-Dark), and selected text is made readable on them.
void useLayoutStyle() {
    const QPalette desktop = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette legible = themecolours::withLegibleSelection(desktop);
    if (legible != QApplication::palette()) {
        // Every colour as given: Qt fills the roles a palette does not name from the style's.
        legible.setResolveMask(~QPalette::ResolveMask(0));
        QApplication::setPalette(legible);
    }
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
    QApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    // The SVG alone: Qt renders it at whatever size a desktop asks for, and only when asked,
    // where a PNG beside it would be decoded during start-up. The 32-pixel PNG is for the icon
    // theme of an installed program.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/resources/icon.svg")));
    useLayoutStyle();
    useEmbeddedFont(app);
    useChineseTranslation(app);
}
