// SPDX-License-Identifier: MIT
#pragma once

#include <QValidator>

// Keeps of every text a field is handed what the field can show on its one line
// (wheelload::keptFieldText): the first line or cell of a paste, and no invisible character.
// Made so that the number the run reads is the number the user sees. A validator is the one
// place a line edit passes every change through, whether typed, pasted with a key, the context
// menu or the middle button, dropped, committed by an input method or set by the program.
// Every text is acceptable once kept, so Enter still calculates.
class FieldTextFilter : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};
