#include "PresetListVoice.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

PresetListVoice::PresetListVoice(QComboBox* combo) : QObject(combo), combo_(combo) {
    // The list's own popup window, made with the view.
    combo->view()->window()->installEventFilter(this);
}

bool PresetListVoice::eventFilter(QObject* watched, QEvent* event) {
    // The combo box sets the current item and the focus after the popup has been shown.
    if (watched == combo_->view()->window() && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &PresetListVoice::tellCurrentItem);
    return false;
}

void PresetListVoice::tellCurrentItem() {
    QAbstractItemView* view = combo_->view();
    const QModelIndex current = view->currentIndex();
    if (!QAccessible::isActive() || !view->isVisible() || !current.isValid())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    if (!list || !list->tableInterface())
        return;
    if (QAccessibleInterface* item = list->tableInterface()->cellAt(current.row(), 0)) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
