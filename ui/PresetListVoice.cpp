// SPDX-License-Identifier: MIT
#include "PresetListVoice.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

PresetListVoice::PresetListVoice(QComboBox* combo) : QObject(combo), view_(combo->view()) {
    // The list's own popup window, made with the view.
    view_->window()->installEventFilter(this);
}

bool PresetListVoice::eventFilter(QObject* watched, QEvent* event) {
    // The combo box sets the current item and the focus after the popup has been shown. The
    // type first: while the combo box is being destroyed its popup still sends events here.
    if (event->type() == QEvent::Show && view_ && watched == view_->window())
        QTimer::singleShot(0, this, &PresetListVoice::tellCurrentItem);
    return false;
}

void PresetListVoice::tellCurrentItem() {
    if (!view_ || !QAccessible::isActive() || !view_->isVisible())
        return;
    const QModelIndex current = view_->currentIndex();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_);
    if (!current.isValid() || !list || !list->tableInterface())
        return;
    if (QAccessibleInterface* item = list->tableInterface()->cellAt(current.row(), 0)) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
