// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>


// A message box owned by the window and modal to it, with a single OK button that reads
// formtexts::kOkButtonText even where Qt's own Chinese translation is missing. Returns once the
// box is closed.
void showModalMessage(QWidget& owner, QMessageBox::Icon icon, const QString& title,
                      const QString& prompt);
