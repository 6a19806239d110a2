// SPDX-License-Identifier: MIT
// Text pasted into a field as users copy it, from spreadsheets, PDFs and web pages: the field
// shows exactly what the run reads, and the report's echo agrees with it. The clipboard is the
// real one where the platform has one: on X11 another program (xclip) owns it, as a spreadsheet
// would; on Windows it is written with the Windows API, as any other program writes it.
#include "MainFormTestCase.h"
#include "ReportBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QKeySequence>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {

enum class PasteBy { Keys, ContextMenu };

#ifdef Q_OS_WIN
bool writeWindowsClipboard(const QString& text) {
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const auto bytes = static_cast<SIZE_T>(text.size() + 1) * sizeof(wchar_t);
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool written = false;
    if (handle) {
        if (auto* target = static_cast<wchar_t*>(GlobalLock(handle))) {
            target[text.toWCharArray(target)] = L'\0';
            GlobalUnlock(handle);
            written = SetClipboardData(CF_UNICODETEXT, handle) != nullptr;
        }
        if (!written)
            GlobalFree(handle);
    }
    CloseClipboard();
    return written;
}
#endif

} // namespace

Q_DECLARE_METATYPE(Quantity)
Q_DECLARE_METATYPE(PasteBy)

class FieldPasteTest : public MainFormTestCase {
    Q_OBJECT

private slots:
    void cleanupTestCase() {
        if (owner_) {
            // The clipboard's owner serves until it is asked to stop.
            owner_->kill();
            owner_->waitForFinished();
        }
    }

    void pastedTextReadsAsShown_data() {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("echo");
        const auto row = [](const char* name, Quantity q, const QString& pasted,
                            const QString& shown, const QString& echo) {
            QTest::newRow(name) << q << pasted << shown << echo;
        };
        // Spreadsheets: a cell comes with its line end; several cells keep the first.
        row("a column of two cells", Quantity::Q, u"12\n34"_s, u"12"_s, u"起吊重量Q＝12000 kg"_s);
        row("a row of two cells", Quantity::Q, u"12\t34"_s, u"12"_s, u"起吊重量Q＝12000 kg"_s);
        row("a block, Windows line ends", Quantity::Q, u"12\t34\r\n56\t78\r\n"_s, u"12"_s,
            u"起吊重量Q＝12000 kg"_s);
        row("one cell and its line end", Quantity::L, u"22.5\n"_s, u"22.5"_s, u"跨度L＝22.5 m"_s);
        row("a thousand lines", Quantity::L, u"12.5\n"_s.repeated(1000), u"12.5"_s,
            u"跨度L＝12.5 m"_s);
        // PDFs and web pages: characters that show nothing.
        row("zero-width space", Quantity::Q, u"1\u200b0"_s, u"10"_s, u"起吊重量Q＝10000 kg"_s);
        row("soft hyphen", Quantity::Q, u"1\u00ad0"_s, u"10"_s, u"起吊重量Q＝10000 kg"_s);
        row("word joiner", Quantity::Qz, u"2\u20605"_s, u"25"_s, u"起重机总重Qz＝25000 kg"_s);
        row("left-to-right mark", Quantity::Qc, u"\u200e1\u200e0"_s, u"10"_s,
            u"小车重Qc＝10000 kg"_s);
        row("right-to-left override", Quantity::Q, u"\u202e01"_s, u"01"_s,
            u"起吊重量Q＝1000 kg"_s);
        row("byte order mark", Quantity::Qd, u"0\ufeff.5"_s, u"0.5"_s, u"吊具重Qd＝500 kg"_s);
        row("a control character", Quantity::d, u"1\u001b5"_s, u"15"_s,
            u"吊钩中心线到端梁中心线的最小距离d＝15 m"_s);
        // Spaces of other widths are blanks, as the ordinary space is.
        row("no-break space in a grouped number", Quantity::L, u"1\u00a0000"_s, u"1\u00a0000"_s,
            u"跨度L＝1000 m"_s);
        row("narrow no-break space", Quantity::L, u"1\u202f000.5"_s, u"1\u202f000.5"_s,
            u"跨度L＝1000.5 m"_s);
        row("thin and ideographic spaces", Quantity::n, u"\u30004\u2009"_s, u"\u30004\u2009"_s,
            u"吊车轮数n＝4"_s);
        // Visible ASCII reads as it always has.
        row("blanks between digits", Quantity::Q, u" 1 0"_s, u" 1 0"_s, u"起吊重量Q＝10000 kg"_s);
        row("a unit after the number", Quantity::L, u"12 m"_s, u"12 m"_s, u"跨度L＝12 m"_s);
        row("a comma", Quantity::Q, u"1,5"_s, u"1,5"_s, u"起吊重量Q＝1000 kg"_s);
    }

    // The other fields hold the worked example, so that the run goes to its end.
    void pastedTextReadsAsShown() {
        QFETCH(Quantity, quantity);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, echo);
        fillWorkedExample(*form_);
        QComboBox* field = form_->field(quantity);
        field->clearEditText();
        pasteInto(field->lineEdit(), pasted, PasteBy::Keys);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(field->currentText(), shown);
        clickButton("CalBtn");
        const QStringList lines = form_->report()->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines[1 + static_cast<int>(quantity)], echo);
    }

    // The context menu's Paste, and a paste over a selection and between typed text.
    void everyWayOfPastingKeepsOneLine_data() {
        QTest::addColumn<PasteBy>("how");
        QTest::newRow("Ctrl+V") << PasteBy::Keys;
        QTest::newRow("the context menu's Paste") << PasteBy::ContextMenu;
    }
    void everyWayOfPastingKeepsOneLine() {
        QFETCH(PasteBy, how);
        QLineEdit* edit = form_->field(Quantity::L)->lineEdit();
        edit->setFocus();
        edit->setText(u"1[]5"_s);
        edit->setSelection(1, 2);
        pasteInto(edit, u"2\n3\t4"_s, how);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(edit->text(), u"125"_s);
        QCOMPARE(edit->cursorPosition(), 2);
    }

private:
    void pasteInto(QLineEdit* edit, const QString& text, PasteBy how) {
        putOnClipboard(text);
        if (QTest::currentTestFailed())
            return;
        edit->setFocus();
        if (how == PasteBy::Keys) {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        // A line edit's menu names its actions only by their texts, which end in their keys.
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        const QString keys =
            u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().endsWith(keys))
                paste = action;
        }
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
    }

    void putOnClipboard(const QString& text) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (QGuiApplication::platformName() == u"xcb") {
            const QString xclip = QStandardPaths::findExecutable(u"xclip"_s);
            QVERIFY2(!xclip.isEmpty(), "xclip is missing (Debian: xclip)");
            if (owner_) {
                owner_->kill();
                owner_->waitForFinished();
            }
            owner_ = std::make_unique<QProcess>();
            // In the foreground, so that it serves every request until it is killed.
            owner_->start(xclip, {u"-selection"_s, u"clipboard"_s, u"-in"_s, u"-quiet"_s});
            QVERIFY(owner_->waitForStarted());
            owner_->write(text.toUtf8());
            owner_->closeWriteChannel();
        } else {
#ifdef Q_OS_WIN
            if (QGuiApplication::platformName() == u"windows") {
                QVERIFY(writeWindowsClipboard(text));
            } else
#endif
                clipboard->setText(text);
        }
        // The windows platform hands line ends over as Windows writes them; the rest as given.
        const auto arrived = [&] {
            const QString now = clipboard->text();
            return now == text || QString(now).replace(u"\r\n"_s, u"\n"_s) ==
                                      QString(text).replace(u"\r\n"_s, u"\n"_s);
        };
        if (!QTest::qWaitFor(arrived, 5000))
            QCOMPARE(clipboard->text(), text); // what it holds instead
    }

    std::unique_ptr<QProcess> owner_;
};

QTEST_MAIN(FieldPasteTest)
#include "FieldPaste_test.moc"
