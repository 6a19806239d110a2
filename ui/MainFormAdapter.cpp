// SPDX-License-Identifier: MIT
#include "MainFormAdapter.h"

#include "ReportBox.h"
#include "modalMessage.h"
#include "qtText.h"

#include <QComboBox>

std::u16string MainFormAdapter::fieldText(wheelload::Quantity quantity) const {
    return fields_[static_cast<std::size_t>(quantity)]->currentText().toStdU16String();
}

std::u16string MainFormAdapter::reportText() const {
    // The box keeps lines separated by a line feed alone; the report's own break is CR LF.
    return report_.toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdU16String();
}

void MainFormAdapter::setReportText(std::u16string_view text) {
    const QString report = toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A run grows its report line by line, setting the whole text each time: only the new line
    // need be laid out. Any other text replaces what the box holds.
    if (report_.isStartOf(report))
        report_.extendReport(report);
    else
        report_.replaceReport(report);
}

void MainFormAdapter::showWarning(std::u16string_view prompt, std::u16string_view title) {
    showModalMessage(boxOwner_, QMessageBox::NoIcon, toQString(title), toQString(prompt));
}
