// SPDX-License-Identifier: MIT
#include "GroupFrame.h"

#include "themeColours.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <qdrawutil.h>

namespace {

QAccessibleInterface* groupAccessible(const QString&, QObject* object) {
    if (auto* frame = qobject_cast<GroupFrame*>(object))
        return new QAccessibleWidget(frame, QAccessible::Grouping);
    return nullptr;
}

} // namespace

GroupFrame::GroupFrame(QWidget* parent) : QWidget(parent) {
    // Qt keeps one copy of a factory however often it is installed.
    QAccessible::installFactory(groupAccessible);
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPalette shades = palette();
    shades.setColor(QPalette::Dark, themecolours::frameLineColour(shades));
    qDrawShadeRect(&painter, rect(), shades, /*sunken=*/true, /*lineWidth=*/1);
}
