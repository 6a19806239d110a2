// SPDX-License-Identifier: MIT
#include "modalMessage.h"

#include "FormTexts.h"
#include "qtText.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QWindow>

namespace {

// Qt indents the prompt for an icon even when the box has none, which leaves it 33 pixels from
// the left edge and 12 from the right. Without the indent both sides keep the layout's margin.
void dropIconIndent(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    for (int i = grid->count() - 1; i >= 0; --i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (column == 0 && grid->itemAt(i)->spacerItem())
            delete grid->takeAt(i);
    }
    // The empty first column would still keep its spacing; only the buttons span it.
    grid->setHorizontalSpacing(0);
}

} // namespace

void showModalMessage(QWidget& owner, QMessageBox::Icon icon, const QString& title,
                      const QString& prompt) {
    QMessageBox box(icon, title, prompt, QMessageBox::Ok, &owner);
    box.setWindowModality(Qt::WindowModal);
    box.button(QMessageBox::Ok)->setText(toQString(formtexts::kOkButtonText));
    if (icon == QMessageBox::NoIcon)
        dropIconIndent(box);
    // A click on the window under the box activates that window under openbox, though the box
    // is modal to it and marked so (_NET_WM_STATE_MODAL): the box stays open but the keyboard
    // goes to the window, which Qt blocks, and Enter closes nothing. The activation goes back to
    // the box. A few quick clicks on Calculate, the first of which opens the box, do the same.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &box, [&](QWindow* focused) {
        if (focused && focused == owner.window()->windowHandle())
            box.activateWindow();
    });
    box.exec();
}
