// SPDX-License-Identifier: MIT
#pragma once

#include "Quantity.h"

#include <string>
#include <string_view>

namespace wheelload {

// What a calculation run needs of the window it runs in: the fields to read, the report to
// write and a way to warn. The real window implements it; tests use a recording fake. Texts are
// UTF-16; report lines are separated by CR LF.
class CalculationWindow {
public:
    virtual ~CalculationWindow() = default;

    // What the quantity's field shows at this moment, typed or picked.
    virtual std::u16string fieldText(Quantity quantity) const = 0;
    virtual std::u16string reportText() const = 0;
    virtual void setReportText(std::u16string_view text) = 0;
    // A modal box with one OK button and no icon; returns once the user has closed it.
    virtual void showWarning(std::u16string_view prompt, std::u16string_view title) = 0;

protected:
    CalculationWindow() = default;
    CalculationWindow(const CalculationWindow&) = default;
    CalculationWindow& operator=(const CalculationWindow&) = default;
};

} // namespace wheelload
