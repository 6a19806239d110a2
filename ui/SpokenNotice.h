// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// A notice for screen readers alone: it takes no room and paints nothing.
// Qt 6.4 has no announcement of its own; this is what Orca speaks of a change that happened
// away from the focus. From Qt 6.8 on, QAccessibleAnnouncementEvent can replace it.
// - Each announce() shows it anew, which a screen reader on Linux (AT-SPI: a notification that
//   starts showing) speaks as "notification" and the notice's name, wherever the focus is.
class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(const QString& text, QWidget* parent = nullptr);

    void announce();
};
