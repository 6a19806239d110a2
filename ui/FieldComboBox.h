// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

// An editable drop-down field of the form. The mouse wheel changes its value only while the
// field has the keyboard focus, and never gives it the focus, so that scrolling over the form
// changes no design input unseen. Its preset list has rows one and a half lines tall, so that
// the digits of neighbouring rows and the highlight do not touch. It knows nothing of the
// quantity it holds.
class FieldComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit FieldComboBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
