// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Tells the input method where the caret stands in device pixels, so that ibus puts its
// candidate window at the caret on a scaled desktop.
// Qt 6.4's ibus plugin hands ibus the caret in device-independent pixels, which ibus takes for
// the X server's own: at 200 % the window stood half-way between the screen's corner and the
// caret. The field's answer is moved and scaled so that the plugin's sum comes out in device
// pixels.
// - Only under the ibus plugin (fcitx5's scales by itself), and only on Qt 6.4: Debian 13's
//   Qt 6.8.2 scales by itself. The Qts between were not measured, and are left to their plugin.
// - canary_qt_ibus_plugin (tests/canary/) fails once the plugin and this disagree;
//   e2e_input_methods checks the place ibus is told at 100, 150 and 200 %.
class DevicePixelCursorRectangle : public QObject {
    Q_OBJECT

public:
    // Watches the field, owned by it, where this is needed: the widget that holds the focus
    // and answers the input method (a combo box, for its line edit).
    static void watch(QWidget* field);

    // Whether the ibus plugin of the Qt in use hands ibus device-independent pixels.
    static bool pluginPlacesUnscaled();

    explicit DevicePixelCursorRectangle(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* field_;
};
