// SPDX-License-Identifier: MIT
#include "FieldComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

#ifdef Q_OS_WASM
#include "browserWorkarounds.h"

#include <QKeyEvent>
#endif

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
#ifdef Q_OS_WASM
        view()->installEventFilter(this);
#endif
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

#ifdef Q_OS_WASM
namespace {
bool isEnter(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

// On the desktop the open list's window has the focus, and an Enter only takes the preset. Qt
// 6.8's wasm platform leaves the focus with the form's window, and sends the browser's keys
// there: the list takes the Enter as its shortcut override, picks the preset and closes, and
// the key's press, of the same time, then goes on to the field, whose Enter calculates.
bool FieldComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::ShortcutOverride && isEnter(event) &&
        view()->isVisible())
        enterTakenByList_ = static_cast<QKeyEvent*>(event)->timestamp();
    return QComboBox::eventFilter(watched, event);
}

void FieldComboBox::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event) && enterTakenByList_ == event->timestamp()) {
        enterTakenByList_.reset();
        // Told, so that the browser's test knows the guard is still needed.
        qCInfo(browserWorkarounds, "an Enter the preset list took kept from the field");
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
#endif
