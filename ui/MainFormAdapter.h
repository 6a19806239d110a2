// SPDX-License-Identifier: MIT
#pragma once

#include "CalculationWindow.h"

class MainForm;

// The calculation run's view of the main window: field texts from the seven combo boxes, the
// report from the report box, the zero warning as a message box owned by the window. The
// report box stores line feeds; the run sees CR LF between lines, whatever the box holds.
class MainFormAdapter : public wheelload::CalculationWindow {
public:
    explicit MainFormAdapter(MainForm& form) : form_(form) {}

    std::u16string fieldText(wheelload::Quantity quantity) const override;
    std::u16string reportText() const override;
    void setReportText(std::u16string_view text) override;
    void showWarning(std::u16string_view prompt, std::u16string_view title) override;

    // How many warnings have been shown since the window was made.
    int warningCount() const { return warningCount_; }

private:
    MainForm& form_;
    int warningCount_ = 0;
};
