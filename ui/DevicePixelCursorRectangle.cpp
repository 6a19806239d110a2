// SPDX-License-Identifier: MIT
#include "DevicePixelCursorRectangle.h"

#include "ibusPlugin.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QLibraryInfo>
#include <QScreen>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

void DevicePixelCursorRectangle::watch(QWidget* field) {
    // On Wayland the compositor places the candidates, from the window's own coordinates.
    if (runsUnderIbusPlugin() && pluginPlacesUnscaled() &&
        QGuiApplication::platformName() == QLatin1String("xcb"))
        field->installEventFilter(new DevicePixelCursorRectangle(field));
}

bool DevicePixelCursorRectangle::pluginPlacesUnscaled() {
    return QLibraryInfo::version() < QVersionNumber(6, 5);
}

DevicePixelCursorRectangle::DevicePixelCursorRectangle(QWidget* field)
    : QObject(field), field_(field) {}

bool DevicePixelCursorRectangle::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::InputMethodQuery)
        return QObject::eventFilter(watched, event);
    auto* query = static_cast<QInputMethodQueryEvent*>(event);
    // The field answers first; then its caret is put where the plugin's arithmetic needs it.
    static_cast<QObject*>(field_)->event(query);
    const QWindow* window = field_->window()->windowHandle();
    const qreal scale = field_->devicePixelRatioF();
    if (!(query->queries() & Qt::ImCursorRectangle) || !window || !window->screen() || scale == 1.0)
        return true;
    // The plugin sends the caret's place in the window plus the window's place on the desktop,
    // both device-independent. The device pixel of a device-independent point p on a screen
    // whose corner is o is o + (p - o) * scale; the answer is given in the field's own
    // coordinates, which the plugin turns back into the desktop's by the same shift.
    const QRectF caret = query->value(Qt::ImCursorRectangle).toRectF();
    const QPointF onDesktop = field_->mapToGlobal(caret.topLeft());
    const QPointF corner = window->screen()->geometry().topLeft();
    const QPointF inDevicePixels = corner + (onDesktop - corner) * scale;
    const QRectF answer(caret.topLeft() + (inDevicePixels - onDesktop), caret.size() * scale);
    query->setValue(Qt::ImCursorRectangle, answer);
    return true;
}
