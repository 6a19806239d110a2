// SPDX-License-Identifier: MIT
#include "applicationSetup.h"

#include "BandedPaintStyle.h"
#include "FormLayout.h"
#include "accessibleRoles.h"
#include "projectFacts.h"
#include "themeColours.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

namespace {

void useEmbeddedFont(QApplication& app) {
    // The resource is stored uncompressed, so Qt can read the font where it lies in the
    // program's own pages instead of a copy on the heap.
    const QResource resource(QStringLiteral(":/fonts/WheelLoadSansSC.otf"));
    const int id = QFontDatabase::addApplicationFontFromData(
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size()))
            : resource.uncompressedData());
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
// palette (Adwaita-Dark), and selected text is made readable on them. Its scroll bars are painted
// in bands, on the program's one thread.
void useLayoutStyle() {
    const QPalette desktop = QApplication::palette();
    QApplication::setStyle(new BandedPaintStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette legible = themecolours::withLegibleSelection(desktop);
    if (legible != QApplication::palette()) {
        // Every colour as given: Qt fills the roles a palette does not name from the style's.
        legible.setResolveMask(~QPalette::ResolveMask(0));
        QApplication::setPalette(legible);
    }
}

// Qt's own translation folder on Linux, where the distribution installs it; a folder of the
// program's own beside it on Windows, where the program travels with its copy of Qt; in the
// browser, which has no folders, the copy built into the program (ui/CMakeLists.txt).
void useChineseTranslation(QApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    auto* translator = new QTranslator(&app);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
#ifdef Q_OS_WASM
          QStringLiteral(":/translations"),
#endif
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
    for (const int size : projectfacts::kIconSizes) {
        QImageReader reader(QStringLiteral(":/resources/icons/icon-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// Watches every event of the application until the set-up is finished: the window's first
// paint queues the finish, which then runs once that frame is out; a user's input before then
// finishes it on the spot.
class SetUpAfterFirstFrame : public QObject {
public:
    SetUpAfterFirstFrame(QApplication& app, QWidget& window)
        : QObject(&app), app_(app), window_(window) {
        app.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (!queued_ && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == &window_) {
                queued_ = true;
                QMetaObject::invokeMethod(this, &SetUpAfterFirstFrame::finish,
                                          Qt::QueuedConnection);
            }
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void finish() {
        if (finished_)
            return;
        finished_ = true;
        app_.removeEventFilter(this);
        useChineseTranslation(app_);
        QApplication::setWindowIcon(windowIcon());
        deleteLater();
    }

    QApplication& app_;
    QWidget& window_;
    bool queued_ = false;
    bool finished_ = false;
};

} // namespace

void setUpApplication(QApplication& app) {
    QApplication::setApplicationName(QString::fromLatin1(projectfacts::kProgramName));
    QApplication::setDesktopFileName(QString::fromLatin1(projectfacts::kApplicationId));
    QAccessible::installFactory(accessibleRoleOf);
    useLayoutStyle();
    useEmbeddedFont(app);
}

void finishSetUpAfterFirstFrame(QApplication& app, QWidget& window) {
    new SetUpAfterFirstFrame(app, window);
}
