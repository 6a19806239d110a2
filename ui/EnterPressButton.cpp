// SPDX-License-Identifier: MIT
#include "EnterPressButton.h"

#include <QKeyEvent>

namespace {

// Enter alone, or with the keypad's flag: Ctrl+Enter and the like stay free for shortcuts.
bool isPlainEnter(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The same key event with Space in place of Enter: the button's own handling of Space gives the
// pressed look, the click on release and the auto-repeat rule.
QKeyEvent asSpace(const QKeyEvent& event) {
    return QKeyEvent(event.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                     event.isAutoRepeat(), static_cast<quint16>(event.count()));
}

} // namespace

void EnterPressButton::keyPressEvent(QKeyEvent* event) {
    if (!isPlainEnter(*event))
        return QPushButton::keyPressEvent(event);
    QKeyEvent space = asSpace(*event);
    QPushButton::keyPressEvent(&space);
    event->setAccepted(space.isAccepted());
}

void EnterPressButton::keyReleaseEvent(QKeyEvent* event) {
    if (!isPlainEnter(*event))
        return QPushButton::keyReleaseEvent(event);
    QKeyEvent space = asSpace(*event);
    QPushButton::keyReleaseEvent(&space);
    event->setAccepted(space.isAccepted());
}
