// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

#ifdef Q_OS_WASM
#include <optional>
#endif

// An editable drop-down field of the form; it knows nothing of the quantity it holds.
// Made so that scrolling over the form changes no design input unseen, and so that its list
// reads and speaks well:
// - the mouse wheel changes its value only while it has the keyboard focus, and never gives it;
// - its preset rows are one and a half lines tall, so that neighbouring digits and the
//   highlight do not touch;
// - a screen reader names the preset the list opens on, which Qt tells only once the highlight
//   moves;
// - the list is made when it first drops down, not with the field;
// - in the browser, an Enter that takes a preset from the open list does not calculate too.
class FieldComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit FieldComboBox(QWidget* parent = nullptr);

    // Every way of opening the list comes here: a click, Alt+Down or F4, a screen reader's press.
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
#ifdef Q_OS_WASM
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
#endif

private:
    void tellOpeningPreset();

    bool listPrepared_ = false;
#ifdef Q_OS_WASM
    // When the open list last took an Enter: the key's press, of the same time, is its own.
    std::optional<quint64> enterTakenByList_;
#endif
};
