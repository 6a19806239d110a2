// SPDX-License-Identifier: MIT
#include "ibusPlugin.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Ignores case and surrounding spaces; an unset variable still splits into one empty entry, giving
// false.
bool runsUnderIbusPlugin() {
    const QByteArray requested = qgetenv("QT_IM_MODULE");
    return requested.split(':').constFirst().trimmed().toLower() == "ibus";
}
