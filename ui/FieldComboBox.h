// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

// An editable drop-down field of the form; it knows nothing of the quantity it holds.
// Made so that scrolling over the form changes no design input unseen, and so that its list
// reads and speaks well:
// - the mouse wheel changes its value only while it has the keyboard focus, and never gives it;
// - its preset rows are one and a half lines tall, so that neighbouring digits and the
//   highlight do not touch;
// - a screen reader names the preset the list opens on, which Qt tells only once the highlight
//   moves;
// - the list is made when it first drops down, not with the field.
class FieldComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit FieldComboBox(QWidget* parent = nullptr);

    // Every way of opening the list comes here: a click, Alt+Down or F4, a screen reader's press.
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void tellOpeningPreset();

    bool listPrepared_ = false;
};
