// SPDX-License-Identifier: MIT
#include "FieldComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr double kPresetRowLines = 1.5;

class PresetRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int rowHeight =
            static_cast<int>(std::ceil(kPresetRowLines * option.fontMetrics.height()));
        size.setHeight(std::max(size.height(), rowHeight));
        return size;
    }
};

} // namespace

FieldComboBox::FieldComboBox(QWidget* parent) : QComboBox(parent) {
    // A combo box takes the focus from the wheel by default.
    setFocusPolicy(Qt::StrongFocus);
}

void FieldComboBox::showPopup() {
    // Asking for the list's view makes it, and the window starts with seven fields whose lists
    // most users never open.
    if (!listPrepared_) {
        listPrepared_ = true;
        setItemDelegate(new PresetRowDelegate(this));
    }
    QComboBox::showPopup();
    // Qt tells the list itself as it opens, and an item only when the highlight moves, so the
    // item the list opens on (the field's own value, or the first preset) would go unsaid until
    // the user moved off it. Qt has set the list's current item and focus once the events of
    // its showing are handled; the field cancels the call if it goes first.
    QTimer::singleShot(0, this, &FieldComboBox::tellOpeningPreset);
}

void FieldComboBox::tellOpeningPreset() {
    QAbstractItemView* list = view();
    if (!QAccessible::isActive() || !list->isVisible())
        return;
    const QModelIndex current = list->currentIndex();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    if (!current.isValid() || !table || !table->tableInterface())
        return;
    if (QAccessibleInterface* item = table->tableInterface()->cellAt(current.row(), 0)) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void FieldComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore(); // on to the form, which scrolls nothing
}
