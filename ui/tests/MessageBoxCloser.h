// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>

// Closes the next message box that opens, by polling for it while the box's own event loop
// runs, and records what it showed; an inspection given to it looks at the box first. Gives up
// after a few seconds and closes whatever modal window is open, so that a test can fail but never
// hang.
class MessageBoxCloser : public QObject {
public:
    struct Seen {
        QString title;
        QString prompt;
        QMessageBox::Icon icon;
        QStringList buttonTexts;
        QWidget* parent;
        Qt::WindowModality modality;
    };

    explicit MessageBoxCloser(std::function<void(const QMessageBox&)> inspect = {})
        : inspect_(std::move(inspect)) {
        connect(&poll_, &QTimer::timeout, this, &MessageBoxCloser::check);
        poll_.start(5);
        clock_.start();
    }

    const std::optional<Seen>& seen() const { return seen_; }

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QStringList texts;
            for (QAbstractButton* button : box->buttons())
                texts << button->text();
            seen_ = Seen{box->windowTitle(),  box->text(),          box->icon(), texts,
                         box->parentWidget(), box->windowModality()};
            poll_.stop();
            if (inspect_)
                inspect_(*box);
            box->buttons().front()->click();
        } else if (clock_.elapsed() > 5000) {
            poll_.stop();
            if (modal)
                modal->close();
        }
    }

    std::function<void(const QMessageBox&)> inspect_;
    QTimer poll_;
    QElapsedTimer clock_;
    std::optional<Seen> seen_;
};
