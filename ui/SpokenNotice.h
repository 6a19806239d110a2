// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// A notice for screen readers alone: it takes no room and paints nothing. Each announce() has a
// screen reader speak its text wherever the focus is, which it would not for a change away from
// the focus.
// - From Qt 6.8 on, as an announcement of Qt's own (QAccessibleAnnouncementEvent); the notice
//   itself never shows.
// - Qt 6.4 has no announcement: there each announce() shows the notice anew, which a screen
//   reader on Linux (AT-SPI: a notification that starts showing) speaks as "notification" and
//   the notice's name.
class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(const QString& text, QWidget* parent = nullptr);

    void announce();
};
