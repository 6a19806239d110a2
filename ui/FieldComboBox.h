// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

// An editable drop-down field of the form. The mouse wheel changes its value only while the
// field has the keyboard focus, and never gives it the focus, so that scrolling over the form
// changes no design input unseen. Its preset list has rows one and a half lines tall, so that
// the digits of neighbouring rows and the highlight do not touch, and a screen reader names the
// item it opens on (PresetListVoice). The list is made when it first drops down, not with the
// field. It knows nothing of the quantity it holds.
class FieldComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit FieldComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool listPrepared_ = false;
};
