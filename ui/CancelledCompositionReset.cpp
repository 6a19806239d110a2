// SPDX-License-Identifier: MIT
#include "CancelledCompositionReset.h"

#include "ibusPlugin.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>

void CancelledCompositionReset::watch(QWidget* field) {
    if (runsUnderIbusPlugin() && pluginKeepsCancelledComposition())
        field->installEventFilter(new CancelledCompositionReset(field));
}

bool CancelledCompositionReset::pluginKeepsCancelledComposition() {
    return QLibraryInfo::version() < QVersionNumber(6, 8);
}

CancelledCompositionReset::CancelledCompositionReset(QWidget* field)
    : QObject(field), field_(field) {}

bool CancelledCompositionReset::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::InputMethod) {
        const auto* im = static_cast<const QInputMethodEvent*>(event);
        if (!im->preeditString().isEmpty()) {
            composing_ = true;
        } else if (!im->commitString().isEmpty() || im->replacementLength() != 0) {
            composing_ = false; // committed: the plugin has forgotten the composition itself
        } else if (composing_) {
            // Hidden without a commit: cancelled. The plugin sends this from within its own
            // handling of ibus's signal, so the reset waits for the next turn of the loop.
            composing_ = false;
            if (!resetPending_) {
                resetPending_ = true;
                QTimer::singleShot(0, this, &CancelledCompositionReset::resetIfStillCancelled);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void CancelledCompositionReset::resetIfStillCancelled() {
    resetPending_ = false;
    // A composition begun since then is the user's new one: keep it.
    if (!composing_ && field_->hasFocus())
        QGuiApplication::inputMethod()->reset();
}
