// SPDX-License-Identifier: MIT
// One press of Calculate on the worked example: through the library alone, with a fake window
// that only keeps the texts, and into the real window's report box on Qt's offscreen platform.
#include "CalculationWindow.h"
#include "MainForm.h"
#include "ReportBox.h"
#include "applicationSetup.h"
#include "qtText.h"
#include "runCalculation.h"
#include "workedExample.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using wheelload::Quantity;

const std::array<std::u16string, wheelload::kQuantityCount> kWorkedExampleFields =
    wheelload::testing::workedExampleFieldTexts();
// The last line of the worked example's report; a run that ends otherwise measured something else.
constexpr std::u16string_view kWorkedExampleLastLine =
    wheelload::testing::kWorkedExampleReportLines.back();

// Keeps the fields and the report and nothing else, so that the run alone is measured.
class LeanWindow final : public wheelload::CalculationWindow {
public:
    explicit LeanWindow(std::array<std::u16string, wheelload::kQuantityCount> fields)
        : fields_(std::move(fields)) {}

    std::u16string fieldText(Quantity quantity) const override {
        return fields_[static_cast<std::size_t>(quantity)];
    }
    std::u16string reportText() const override { return report_; }
    void setReportText(std::u16string_view text) override { report_.assign(text); }
    void showWarning(std::u16string_view, std::u16string_view) override { ++warnings_; }

    const std::u16string& report() const { return report_; }
    int warnings() const { return warnings_; }

private:
    std::array<std::u16string, wheelload::kQuantityCount> fields_;
    std::u16string report_;
    int warnings_ = 0;
};

void BM_LibraryRun(benchmark::State& state) {
    LeanWindow window(kWorkedExampleFields);
    for (auto _ : state) {
        benchmark::DoNotOptimize(wheelload::runCalculation(window));
        benchmark::DoNotOptimize(window.report().data());
    }
    if (window.warnings() != 0 || !window.report().ends_with(kWorkedExampleLastLine))
        state.SkipWithError("the run did not write the worked example's report");
}
BENCHMARK(BM_LibraryRun);

std::unique_ptr<MainForm> workedExampleForm() {
    auto form = std::make_unique<MainForm>();
    for (const Quantity quantity : wheelload::kAllQuantities)
        form->field(quantity)->setEditText(
            toQString(kWorkedExampleFields[static_cast<std::size_t>(quantity)]));
    form->show();
    QApplication::processEvents();
    return form;
}

bool holdsWorkedExample(const MainForm& form) {
    return form.report()->toPlainText().endsWith(toQString(kWorkedExampleLastLine));
}

void BM_WindowRun(benchmark::State& state) {
    const auto form = workedExampleForm();
    for (auto _ : state)
        form->calculate();
    if (!holdsWorkedExample(*form))
        state.SkipWithError("the window did not show the worked example's report");
}
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMicrosecond);

// The same, and until the report box has been repainted: what the user waits for.
void BM_WindowRunAndRepaint(benchmark::State& state) {
    const auto form = workedExampleForm();
    for (auto _ : state) {
        form->calculate();
        QApplication::processEvents();
    }
    if (!holdsWorkedExample(*form))
        state.SkipWithError("the window did not show the worked example's report");
}
BENCHMARK(BM_WindowRunAndRepaint)->Unit(benchmark::kMicrosecond);

// Only the last of the run's report updates: the whole report put into the box once. The run
// above updates the box once per field read and once at the end; this is what one update costs.
void BM_ReportBoxSetWholeReport(benchmark::State& state) {
    LeanWindow window(kWorkedExampleFields);
    if (wheelload::runCalculation(window) != wheelload::RunEnd::Finished)
        state.SkipWithError("the worked example did not finish");
    const QString report =
        toQString(window.report()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const auto form = workedExampleForm();
    for (auto _ : state)
        form->report()->replaceReport(report);
    if (!holdsWorkedExample(*form))
        state.SkipWithError("the box did not take the worked example's report");
}
BENCHMARK(BM_ReportBoxSetWholeReport)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application font and the translation change how the report box lays its text out.
    setUpApplication(app);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
