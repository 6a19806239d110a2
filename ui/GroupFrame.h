// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// The etched rectangle around a group of fields that has no caption, drawn with the palette's
// light and dark lines as a sunken box one pixel wide, the dark one darkened where the palette's
// would barely show on the window. Screen readers are told it is a group
// (a "panel" on Linux): a plain QFrame would be told as a frame, the role of a top-level
// window, and Orca then takes it for the window of the field inside and keeps quiet about the
// field. It holds its child widgets and does nothing else.
class GroupFrame : public QWidget {
    Q_OBJECT

public:
    explicit GroupFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
