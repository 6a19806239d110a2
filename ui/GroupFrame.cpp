// SPDX-License-Identifier: MIT
#include "GroupFrame.h"

#include "themeColours.h"

#include <QPainter>
#include <qdrawutil.h>

GroupFrame::GroupFrame(QWidget* parent) : QGroupBox(parent) {}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A local copy, so the darkened line colour never reaches the child widgets' palettes.
    QPalette shades = palette();
    shades.setColor(QPalette::Dark, themecolours::frameLineColour(shades));
    // Without a fill brush only the lines are drawn, leaving the background inside.
    qDrawShadeRect(&painter, rect(), shades, /*sunken=*/true, /*lineWidth=*/1);
}
