#include "modalMessage.h"

#include "qtText.h"

#include <QPushButton>

void showModalMessage(QWidget& owner, QMessageBox::Icon icon, const QString& title,
                      const QString& prompt) {
    QMessageBox box(icon, title, prompt, QMessageBox::Ok, &owner);
    box.setWindowModality(Qt::WindowModal);
    box.button(QMessageBox::Ok)->setText(toQString(kOkButtonText));
    box.exec();
}
