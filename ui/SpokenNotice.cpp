// SPDX-License-Identifier: MIT
#include "SpokenNotice.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* noticeAccessible(const QString&, QObject* object) {
    if (auto* notice = qobject_cast<SpokenNotice*>(object))
        return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

} // namespace

SpokenNotice::SpokenNotice(const QString& text, QWidget* parent) : QWidget(parent) {
    // Qt keeps one copy of a factory however often it is installed.
    QAccessible::installFactory(noticeAccessible);
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void SpokenNotice::announce() {
    hide();
    show();
}
