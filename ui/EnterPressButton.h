// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

// A push button that Enter and the keypad's Enter press as Space does: down while the key is
// held, clicked when it is let go.
// Made for keyboard users, who expect Enter to press the focused button: outside a dialog a
// QPushButton ignores Enter (Qt 6.4 presses only a dialog's default buttons with it).
class EnterPressButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
