// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

// The etched rectangle round a group of fields that has no caption; it holds its child widgets.
// A QGroupBox, so that Qt itself tells screen readers it is a group (a "panel" on Linux); with
// the painting its own, it starts up no dearer than a plain widget (101.2 M instructions to the
// first frame against 101.1 M).
// - Painted with the palette's light and dark lines as a sunken box one pixel wide, the dark
//   one darkened where the palette's would barely show on the window.
// - Not a QFrame: Qt 6.4 tells a plain QFrame as a frame, the role of a top-level window, and
//   Orca then takes it for the window of the field inside and keeps quiet about the field. Qt 6.8
//   tells it as a panel, but a group box stays on every Qt: on Windows a plain QFrame is a
//   custom control, a group box a group.
class GroupFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
