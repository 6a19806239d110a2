// SPDX-License-Identifier: MIT
#pragma once

#include "CalculationWindow.h"
#include "Quantity.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace wheelload::testing {

// A window that a run can work through without a toolkit. It holds the seven field texts and
// the report, and records every call in order so that tests can watch how the run proceeds.
class RecordingWindow : public CalculationWindow {
public:
    struct Event {
        enum Kind { ReadField, SetReport, Warn } kind;
        Quantity quantity = Quantity::Q; // for ReadField
        std::u16string text;             // the report set, or the warning's prompt
        std::u16string title;            // the warning's title
    };

    explicit RecordingWindow(std::array<std::u16string, wheelload::kQuantityCount> fields = {})
        : fields_(std::move(fields)) {}

    std::u16string fieldText(Quantity quantity) const override {
        events_.push_back({Event::ReadField, quantity, {}, {}});
        return fields_[static_cast<std::size_t>(quantity)];
    }
    std::u16string reportText() const override { return report_; }
    void setReportText(std::u16string_view text) override {
        report_ = text;
        events_.push_back({Event::SetReport, Quantity::Q, report_, {}});
    }
    void showWarning(std::u16string_view prompt, std::u16string_view title) override {
        events_.push_back(
            {Event::Warn, Quantity::Q, std::u16string(prompt), std::u16string(title)});
    }

    void setField(Quantity quantity, std::u16string text) {
        fields_[static_cast<std::size_t>(quantity)] = std::move(text);
    }
    const std::u16string& report() const { return report_; }
    const std::vector<Event>& events() const { return events_; }

    std::size_t count(typename Event::Kind kind) const {
        std::size_t n = 0;
        for (const Event& e : events_)
            n += e.kind == kind ? 1 : 0;
        return n;
    }

private:
    std::array<std::u16string, wheelload::kQuantityCount> fields_;
    std::u16string report_;
    mutable std::vector<Event> events_;
};

} // namespace wheelload::testing
