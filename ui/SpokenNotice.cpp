// SPDX-License-Identifier: MIT
#include "SpokenNotice.h"

#include <QAccessible>

SpokenNotice::SpokenNotice(const QString& text, QWidget* parent) : QWidget(parent) {
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void SpokenNotice::announce() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Said of the window, which the screen reader knows as the one the user is in.
    QAccessibleAnnouncementEvent announcement(window(), accessibleName());
    QAccessible::updateAccessibility(&announcement);
#else
    hide();
    show();
#endif
}
