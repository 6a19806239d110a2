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

#ifdef Q_OS_WASM
// In the browser the window fills the page, its controls in the top left corner, and Qt would
// centre the box on the page: it goes over the controls, as a desktop centres it over the window.
class PageMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box and centres it on the page
        const QWidget* owner = parentWidget();
        // The window's fixed size is that of its controls, though it fills the page.
        const QRect controls(owner->mapToGlobal(QPoint(0, 0)), owner->minimumSize());
        QRect frame = frameGeometry();
        frame.moveCenter(controls.center());
        move(frame.topLeft());
    }
};
using MessageBox = PageMessageBox;
#else
using MessageBox = QMessageBox;
#endif

} // namespace

void showModalMessage(QWidget& owner, QMessageBox::Icon icon, const QString& title,
                      const QString& prompt) {
    MessageBox box(icon, title, prompt, QMessageBox::Ok, &owner);
#ifdef Q_OS_WASM
    // QMessageBox's own setWindowModality makes a window-modal box a Qt::Sheet, and Qt 6.8's wasm
    // platform shows every top-level window full screen but a Qt::Dialog or a Qt::Popup: the box
    // would cover the page. QWidget's keeps it a dialog, modal to the window all the same.
    box.QWidget::setWindowModality(Qt::WindowModal);
#else
    box.setWindowModality(Qt::WindowModal);
#endif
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
