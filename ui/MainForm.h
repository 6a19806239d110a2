// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"

#include <QWidget>

#include <array>

class QComboBox;
class QPushButton;
class ReportBox;
class SpokenNotice;

// The program's one window: the crane schematic, seven editable fields with their typical
// values, the report box and the Calculate, Clear and Quit buttons, each at its fixed place
// (see FormLayout). It owns its controls and handles the commands; the calculation itself runs
// in the wheel-load library, through a MainFormAdapter made for each press. A numeric overflow
// of a run is caught here and told to the user; the window keeps running.
class MainForm : public QWidget {
    Q_OBJECT

public:
    explicit MainForm(QWidget* parent = nullptr);

    QComboBox* field(wheelload::Quantity quantity) const;
    ReportBox* report() const { return report_; }

public slots:
    void calculate();
    void clear();

private:
    void buildControls();
    void fillPresets();
    void chainTabOrder();
    void showOverflowNotice();

    std::array<QComboBox*, wheelload::kQuantityCount> fields_{};
    ReportBox* report_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QWidget* schematic_ = nullptr;
    SpokenNotice* reportUpdated_ = nullptr;
};
