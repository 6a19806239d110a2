// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// Forgets a composition the user cancelled, so that it cannot come back into the field.
// Qt 6.4's ibus plugin keeps the text of a composition that ibus hides, on Escape or on a
// BackSpace over its last letter, and commits it when the field next loses the focus or is
// clicked: "20" became "2他0" and the run read Q = 2000 kg. A reset of the input method once the
// hidden composition has arrived empties what the plugin kept.
// - Only under the ibus plugin (fcitx5's forgets by itself), and only before Qt 6.8: Debian 13's
//   Qt 6.8.2 with its ibus forgets by itself. The Qts between were not measured; the reset
//   costs nothing where it is not needed, so it stays on them.
// - canary_qt_ibus_plugin (tests/canary/) fails once the plugin and this disagree.
class CancelledCompositionReset : public QObject {
    Q_OBJECT

public:
    // Watches the field, owned by it, when the ibus plugin serves the program: the widget that
    // holds the focus and gets the input method's events (a combo box, not its line edit).
    static void watch(QWidget* field);

    // Whether the ibus plugin of the Qt in use brings a cancelled composition back.
    static bool pluginKeepsCancelledComposition();

    explicit CancelledCompositionReset(QWidget* field);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetIfStillCancelled();

    QWidget* field_;
    bool composing_ = false;
    bool resetPending_ = false;
};
