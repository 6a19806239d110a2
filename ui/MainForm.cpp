// SPDX-License-Identifier: MIT
#include "MainForm.h"

#include "CancelledCompositionReset.h"
#include "DevicePixelCursorRectangle.h"
#include "EnterPressButton.h"
#include "FieldComboBox.h"
#include "FieldTextFilter.h"
#include "FormLayout.h"
#include "FormTexts.h"
#include "GroupFrame.h"
#include "MainFormAdapter.h"
#include "NumericOverflow.h"
#include "ReportBox.h"
#include "SchematicView.h"
#include "SpacedLabel.h"
#include "SpokenNotice.h"
#include "modalMessage.h"
#include "qtText.h"
#include "runCalculation.h"
#include "themeColours.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using formlayout::Container;

// Creates no widget: sets the name and the fixed geometry of one the form made.
template <typename Widget> Widget* placed(Widget* widget, std::string_view name) {
    const auto& where = formlayout::placement(name);
    widget->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    widget->setGeometry(formlayout::pixelRect(where));
    return widget;
}

// A note of several lines needs more room between them than the application font's one-em
// lines give.
QLabel* informationLabel(QWidget* parent, std::u16string_view text, Qt::Alignment alignment) {
    auto* label = new SpacedLabel(toQString(text), formlayout::kSpacedLinePercent, parent);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, themecolours::noteColour(palette));
    label->setPalette(palette);
    return label;
}

// The placeholder completer, which the caller owns, may serve every field in turn; the filter
// serves all seven at once.
QComboBox* fieldCombo(QWidget* parent, const QPalette& palette, QCompleter* placeholder,
                      const QValidator* filter) {
    auto* combo = new FieldComboBox(parent);
    // Editable through a line edit of its own rather than setEditable(true), which would also
    // build a completer over the presets, only for it to be removed below. A line edit that
    // comes with a completer keeps the combo box from making one.
    auto* edit = new QLineEdit(combo);
    edit->setCompleter(placeholder);
    edit->setValidator(filter);
    combo->setLineEdit(edit);
    // Under ibus: no cancelled composition back in the field, the candidates at the caret.
    CancelledCompositionReset::watch(combo);
    DevicePixelCursorRectangle::watch(combo);
    // What the user types stays as typed: no inline completion from the presets, and Enter
    // calculates instead of adding the typed text to the list. This lets go of the placeholder.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(10);
    combo->setPalette(palette);
    return combo;
}

// No text and no item of the list selected; the list itself stays.
void emptyField(QComboBox* combo) {
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

} // namespace

MainForm::MainForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(toQString(formtexts::kWindowTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(formlayout::clientPixelSize());
    buildControls();
    chainTabOrder();
    fillPresets();
    fields_.front()->setFocus();
}

QComboBox* MainForm::field(wheelload::Quantity quantity) const {
    return fields_[static_cast<std::size_t>(quantity)];
}

void MainForm::buildControls() {
    auto* craneFrame = placed(new GroupFrame(this), "CraneFrame");
    auto* disFrame = placed(new GroupFrame(this), "DisFrame");
    const auto containerOf = [&](Container container) -> QWidget* {
        switch (container) {
        case Container::CraneFrame:
            return craneFrame;
        case Container::DisFrame:
            return disFrame;
        case Container::Window:
            break;
        }
        return this;
    };

    // One palette, one placeholder completer and one filter for the seven fields (see fieldCombo).
    const QPalette fieldPalette = themecolours::fieldPalette(palette());
    QCompleter placeholder;
    const auto* filter = new FieldTextFilter(this);
    for (const formlayout::FieldSpec& entry : formlayout::fields()) {
        QWidget* frame = containerOf(formlayout::placement(entry.comboName).container);
        auto* caption = placed(new QLabel(toQString(formtexts::fieldCaption(entry.quantity)), frame), entry.captionName);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setWordWrap(true);
        QComboBox* combo = placed(fieldCombo(frame, fieldPalette, &placeholder, filter), entry.comboName);
        // The caption names its field for screen readers through the labelled-by relation: on
        // Linux a combo box's own accessible name is its current text.
        caption->setBuddy(combo);
#ifdef Q_OS_WASM
        // Qt 6.8's wasm platform names no input element, from a buddy or otherwise, but gives it
        // the description (aria-description): the caption goes there, for the browser to say.
        combo->lineEdit()->setAccessibleDescription(caption->text());
#endif
        connect(combo->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { calculateButton_->click(); });
        fields_[static_cast<std::size_t>(entry.quantity)] = combo;
    }

    calculateButton_ =
        placed(new EnterPressButton(toQString(formtexts::kCalculateCaption), this), "CalBtn");
    clearButton_ =
        placed(new EnterPressButton(toQString(formtexts::kClearCaption), this), "ClsBtn");
    quitButton_ =
        placed(new EnterPressButton(toQString(formtexts::kQuitCaption), this), "QuitBtn");
    connect(calculateButton_, &QPushButton::clicked, this, &MainForm::calculate);
    connect(clearButton_, &QPushButton::clicked, this, &MainForm::clear);
    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);
    // Outlines that stand out from the window, the report's bars taking its palette.
    const QPalette outlined = themecolours::outlinedPalette(palette());
    for (QPushButton* button : {calculateButton_, clearButton_, quitButton_})
        button->setPalette(outlined);

    report_ = placed(new ReportBox(this), "OutputTxt");
    report_->setPalette(outlined);
    // The corner between the report's bars in the window's colour: Fusion would fill it with the
    // Window colour that outlines the report, a dark (on a dark window, light) square.
    auto* corner = new QWidget(report_);
    QPalette window = palette();
    window.setResolveMask(~QPalette::ResolveMask(0)); // every colour its own, none the report's
    corner->setPalette(window);
    corner->setAutoFillBackground(true);
    report_->setCornerWidget(corner);
    report_->setAccessibleName(toQString(formtexts::kReportName));
    reportUpdated_ = new SpokenNotice(toQString(formtexts::kReportUpdatedNotice), this);

    placed(informationLabel(this, formtexts::aboutLine(), Qt::AlignHCenter | Qt::AlignTop), "AboutLab");
    placed(informationLabel(this, formtexts::kThanks, Qt::AlignLeft | Qt::AlignTop), "TarvoLab");

    schematic_ = placed(new SchematicView(this), "MainPic");
    schematic_->setAccessibleName(toQString(formtexts::kSchematicName));
    schematic_->setAccessibleDescription(toQString(formtexts::kSchematicDescription));
}

void MainForm::chainTabOrder() {
    QWidget* previous = nullptr;
    const auto chain = [&](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (QComboBox* combo : fields_)
        chain(combo);
    chain(calculateButton_);
    chain(clearButton_);
    chain(quitButton_);
    chain(report_);
    chain(schematic_);
}

void MainForm::fillPresets() {
    for (const wheelload::Quantity quantity : wheelload::kAllQuantities) {
        QComboBox* combo = field(quantity);
        // The fields start empty. A combo box with a placeholder text picks none of its items
        // as they come; without one it picks the first, and from Qt 6.8 on the pick makes the
        // list, to mark it there. An editable combo box never shows the placeholder: its line
        // edit stands where it would be drawn.
        combo->setPlaceholderText(QStringLiteral(" "));
        for (const std::u16string_view preset : wheelload::quantityInfo(quantity).presets)
            combo->addItem(toQString(preset));
    }
}

void MainForm::calculate() {
    MainFormAdapter window(fields_, *report_, *this);
    wheelload::RunEnd end{};
    try {
        end = wheelload::runCalculation(window);
    } catch (const wheelload::NumericOverflow&) {
        showOverflowNotice();
        return;
    }
    // A run the zero warning stopped has been told by its box; a finished one changed nothing
    // but the report, away from the keyboard focus, and a screen reader would not mention it.
    if (end == wheelload::RunEnd::Finished)
        reportUpdated_->announce();
}

void MainForm::clear() {
    for (QComboBox* combo : fields_)
        emptyField(combo);
    report_->replaceReport(QString());
    fields_.front()->setFocus();
}

void MainForm::showOverflowNotice() {
    showModalMessage(*this, QMessageBox::Warning, toQString(formtexts::kOverflowTitle),
                     toQString(formtexts::kOverflowPrompt));
}
