// SPDX-License-Identifier: MIT
#include "FieldComboBox.h"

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
    setItemDelegate(new PresetRowDelegate(this));
}

void FieldComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore(); // on to the form, which scrolls nothing
}
