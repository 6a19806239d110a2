// SPDX-License-Identifier: MIT
#include "accessibleRoles.h"

#include "SchematicView.h"
#include "SpokenNotice.h"

#include <QAccessibleWidget>

// Goes by the object's own type, not the class name passed in, and wraps a match in a plain widget
// interface with the fitting role.
QAccessibleInterface* accessibleRoleOf(const QString&, QObject* object) {
    if (auto* view = qobject_cast<SchematicView*>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    if (auto* notice = qobject_cast<SpokenNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}
