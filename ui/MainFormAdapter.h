// SPDX-License-Identifier: MIT
#pragma once

#include "CalculationWindow.h"
#include "Quantity.h"

#include <array>

class QComboBox;
class QWidget;
class ReportBox;

// The calculation run's view of the window's controls, made for one press from what it uses.
// The run reads the seven fields, writes the report box and warns in a box owned by the window.
// - The report box stores line feeds; the run sees CR LF between lines, whatever the box holds.
class MainFormAdapter : public wheelload::CalculationWindow {
public:
    MainFormAdapter(const std::array<QComboBox*, wheelload::kQuantityCount>& fields,
                    ReportBox& report, QWidget& boxOwner)
        : fields_(fields), report_(report), boxOwner_(boxOwner) {}

    std::u16string fieldText(wheelload::Quantity quantity) const override;
    std::u16string reportText() const override;
    void setReportText(std::u16string_view text) override;
    void showWarning(std::u16string_view prompt, std::u16string_view title) override;

private:
    const std::array<QComboBox*, wheelload::kQuantityCount>& fields_; // indexed by Quantity
    ReportBox& report_;
    QWidget& boxOwner_;
};
