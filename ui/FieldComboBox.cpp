// SPDX-License-Identifier: MIT
#include "FieldComboBox.h"

#include "PresetListVoice.h"

#include <QStyledItemDelegate>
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
        new PresetListVoice(this);
    }
    QComboBox::showPopup();
}

void FieldComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore(); // on to the form, which scrolls nothing
}
