// SPDX-License-Identifier: MIT
// Two plain line edits, without any of the program's own help, for the ibus canary
// (qt-ibus-plugin.sh): what Qt's ibus plugin does by itself. Writes one JSON line an event to
// standard output: where the first line edit stands, and its text whenever it loses the focus.
#include "CancelledCompositionReset.h"
#include "DevicePixelCursorRectangle.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

void write(const QJsonObject& event) {
    std::fputs(QJsonDocument(event).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ibus probe"));
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.resize(300, 100);
    window.show();
    first->setFocus();

    QObject::connect(&app, &QApplication::focusChanged, first, [first](QWidget* old, QWidget*) {
        if (old == first)
            write({{"event", "left"}, {"text", first->text()}});
    });
    // The first line edit's place, device-independent, each time the window manager moves the
    // window: the last one written is where it stands.
    auto* watch = new QTimer(first);
    QObject::connect(watch, &QTimer::timeout, first, [first, written = QPoint(-1, -1)]() mutable {
        const QPoint corner = first->mapToGlobal(QPoint(0, 0));
        if (corner == written || !first->isVisible())
            return;
        written = corner;
        write({{"event", "place"},
               {"qt", QLibraryInfo::version().toString()},
               {"scale", first->devicePixelRatioF()},
               {"x", corner.x()},
               {"y", corner.y()},
               {"width", first->width()},
               {"height", first->height()},
               {"programCorrects", DevicePixelCursorRectangle::pluginPlacesUnscaled()},
               {"programResets", CancelledCompositionReset::pluginKeepsCancelledComposition()}});
    });
    watch->start(50);
    return QApplication::exec();
}
