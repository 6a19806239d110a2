// SPDX-License-Identifier: MIT
#include "SpokenNotice.h"

SpokenNotice::SpokenNotice(const QString& text, QWidget* parent) : QWidget(parent) {
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
}

void SpokenNotice::announce() {
    hide();
    show();
}
