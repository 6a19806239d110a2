// SPDX-License-Identifier: MIT
#include "CraneSchematic.h"
#include "FormLayout.h"
#include "MainForm.h"
#include "MainFormTestCase.h"
#include "MessageBoxCloser.h"
#include "ReportBox.h"
#include "SchematicView.h"
#include "SpokenNotice.h"
#include "applicationSetup.h"
#include "FormTexts.h"
#include "qtText.h"
#include "workedExample.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using wheelload::Quantity;
using namespace Qt::Literals::StringLiterals;

namespace {

// Both reports are single strings with no line feed at the end, so a test compares the report's
// whole toPlainText() with them and an extra or missing line anywhere fails it.
const QString kWorkedExampleReport = boxText(wheelload::testing::kWorkedExampleReportLines);
const QString kAllZeroReport = boxText(wheelload::testing::kAllZeroReportLines);

// The rows in list order. An editable combo box by default adds typed text to its list on Return,
// so tests compare the whole list after a run to show that nothing was added, lost or moved.
QStringList items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// The expected rows come from the same table of quantities that the other tests walk, in its
// order. A wrong entry in that table would pass here, which is why one list is also spelled out in
// the first test.
QStringList presets(Quantity quantity) {
    QStringList list;
    for (const auto preset : wheelload::quantityInfo(quantity).presets)
        list << toQString(preset);
    return list;
}

// The length comes from the view, so the name needs no terminating zero.
QString qtName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Counts the times a widget starts showing, which Qt tells a screen reader as it happens.
class ShowCounter : public QObject {
public:
    // Counting starts here: whatever the widget showed before the filter went on is not counted.
    // Make the counter just before the steps to be measured.
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a show event and 0 for every other event.
        count_ += event->type() == QEvent::Show;
        // False lets the event go on to the widget, which then behaves as it does without a
        // counter.
        return false;
    }

private:
    int count_ = 0;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Counts the announcements of one message that the window hands to screen readers, for as long
// as it lives. Qt takes a plain function for the events, so the one counting is found through
// a static pointer.
class AnnouncementCounter {
public:
    // One counter may live at a time. A second would take over counting_, and its destructor would
    // put take() back as the handler while leaving counting_ null for take() to follow.
    explicit AnnouncementCounter(QString message) : message_(std::move(message)) {
        // Set before the handler goes in, since take() reads counting_ without a null check and
        // may be called as soon as it is installed.
        counting_ = this;
        // The handler that was there is kept for the destructor. While this one is installed,
        // take() passes nothing on to it.
        previous_ = QAccessible::installUpdateHandler(&take);
    }
    ~AnnouncementCounter() {
        // The reverse of the constructor's order: the handler goes first, so take() cannot run
        // once counting_ is null.
        QAccessible::installUpdateHandler(previous_);
        counting_ = nullptr;
    }
    AnnouncementCounter(const AnnouncementCounter&) = delete;
    AnnouncementCounter& operator=(const AnnouncementCounter&) = delete;

    int count() const { return count_; }

private:
    static void take(QAccessibleEvent* event) {
        // The type is tested first because the cast below holds for announcement events alone;
        // other events stop at this test. Announcements with a different message are passed over.
        if (event->type() == QAccessible::Announcement &&
            static_cast<QAccessibleAnnouncementEvent*>(event)->message() == counting_->message_)
            ++counting_->count_;
    }

    static inline AnnouncementCounter* counting_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    QString message_;
    int count_ = 0;
};
#endif

// How a test row copies from the report. The first two select everything and differ in what
// triggers the copy; the third selects part of the report from the keyboard.
enum class Copy { AllByKeys, AllByMenu, TwoLinesByKeys };

#ifdef Q_OS_WIN
// The clipboard as another Windows program reads it: the names of the formats it holds (the
// number of a predefined one) and its Unicode text.
struct WindowsClipboard {
    QStringList formats;
    QString text;
};

// Gives back an empty result when the clipboard cannot be opened, for instance while another
// program holds it. A caller must therefore check that a format it needs is present, and not just
// that no unwanted one is.
WindowsClipboard readWindowsClipboard() {
    WindowsClipboard read;
    if (!OpenClipboard(nullptr))
        return read;
    // Starting from 0 gives the first format, each later call gives the one after its argument,
    // and 0 ends the list. The clipboard must stay open throughout.
    for (UINT format = EnumClipboardFormats(0); format != 0;
         format = EnumClipboardFormats(format)) {
        wchar_t name[256];
        // Predefined formats have no registered name, so the call returns 0 for them and the
        // number is recorded instead. Text formats thus appear as numbers and registered ones by
        // name.
        const int length = GetClipboardFormatNameW(format, name, 256);
        read.formats << (length > 0 ? QString::fromWCharArray(name, length)
                                    : QString::number(format));
    }
    // The handle still belongs to the clipboard: it is locked for the time of the copy and never
    // freed here. The text is read up to its terminating zero.
    if (HANDLE handle = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(handle))) {
            read.text = QString::fromWCharArray(text);
            GlobalUnlock(handle);
        }
    }
    // Must be reached on every path after a successful open, or other programs could not use the
    // clipboard. There is no return between the two calls.
    CloseClipboard();
    return read;
}
#endif

} // namespace

// Lets QTest::addColumn and QFETCH carry a Copy in a test table. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Copy)

class MainFormTest : public MainFormTestCase {
    Q_OBJECT

private slots:
    void startsEmptyWithPresetsAndFocusInTheFirstField() {
        for (const Quantity q : wheelload::kAllQuantities) {
            QComboBox* combo = form_->field(q);
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->currentText(), QString());
            // An index of -1 means that no row is chosen. The text alone would not show this,
            // since an editable field's text can differ from its chosen row.
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(items(combo), presets(q));
        }
        // One list written out by hand, as a check that does not rest on the program's own table.
        QCOMPARE(items(form_->field(Quantity::L)),
                 (QStringList{"12", "15", "18", "21", "22.5", "24", "27", "30"}));
        QCOMPARE(form_->report()->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), form_->field(Quantity::Q));
        QCOMPARE(form_->windowTitle(), u"吊车轮压计算"_s);
    }

    // The line is put together from the release's facts; what it says must not move.
    void informationLineNamesTheRelease() {
        const auto* about = form_->findChild<QLabel*>(u"AboutLab"_s);
        QVERIFY(about);
        QCOMPARE(about->text(),
                 u"吊车轮压计算 1.0 版，2026年12月18日发布，适用于吊车组合设计满载、空载时的轮压计算"_s);
    }

    // The walk starts in QCombo, where a new window puts the focus, so the first Tab lands on
    // QZCombo and the twelfth comes back to QCombo. The report is among the stops: Tab must leave
    // it and not be typed into it.
    void tabVisitsEveryControlInOrderAndReturnsToTheFirstField() {
        const QStringList expected{"QZCombo", "QCCombo",   "QDCombo", "LCombo",
                                   "dCombo",  "nCombo",    "CalBtn",  "ClsBtn",
                                   "QuitBtn", "OutputTxt", "MainPic", "QCombo"};
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Each key goes to whichever widget has the focus at that moment, so one wrong stop
            // shifts all the names after it in the comparison.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void enterInAnyFieldCalculates_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("key");
        // Two rows for each field, because Qt reports the main Return key and the keypad's Enter
        // as different keys. The columns are plain ints, and the test casts them back.
        for (const Quantity q : wheelload::kAllQuantities) {
            const QByteArray name = formlayout::field(q).comboName.data();
            QTest::newRow(name + " Return") << static_cast<int>(q) << int(Qt::Key_Return);
            QTest::newRow(name + " Enter") << static_cast<int>(q) << int(Qt::Key_Enter);
        }
    }
    void enterInAnyFieldCalculates() {
        QFETCH(int, field);
        QFETCH(int, key);
        typeWorkedExample(*form_);
        QComboBox* combo = form_->field(static_cast<Quantity>(field));
        combo->setFocus();
        QTest::keyClick(combo, static_cast<Qt::Key>(key));
        QCOMPARE(form_->report()->toPlainText(), kWorkedExampleReport);
        // The key must calculate and do nothing else: no row added to the list, no text completed
        // or altered in the field.
        for (const Quantity q : wheelload::kAllQuantities) {
            QCOMPARE(items(form_->field(q)), presets(q));
            QCOMPARE(form_->field(q)->currentText(), kWorkedExampleFields[static_cast<int>(q)]);
        }
    }

    // The entries are read leniently but must stay on screen as typed. The report shows what was
    // read: "2 t" gives 2000 kg, "&H10" is hexadecimal 16 and gives 16000 kg, the full-width "－３"
    // gives 3000 kg without its sign, "1,5" stops at the comma and gives 1 m, and " .5" gives 0.5
    // m.
    void typedTextIsKeptExactly() {
        // "1" is the start of the presets "10" and "15": nothing may complete it.
        const QStringList typed{"1", "2 t", "&H10", u"－３"_s, "1,5", " .5", "8"};
        // The list is indexed by the quantity's number, so its order must follow the enumeration.
        for (const Quantity q : wheelload::kAllQuantities)
            typeInto(form_->field(q), typed[static_cast<int>(q)]);
        QTest::keyClick(form_->field(Quantity::n), Qt::Key_Return);
        for (const Quantity q : wheelload::kAllQuantities) {
            QCOMPARE(form_->field(q)->currentText(), typed[static_cast<int>(q)]);
            // Inline completion would leave the part it added selected, so an empty selection
            // shows that nothing was suggested either.
            QCOMPARE(form_->field(q)->lineEdit()->selectedText(), QString());
            QCOMPARE(items(form_->field(q)), presets(q));
        }
        // The opening lines are enough here: they repeat the values as they were read. The results
        // that follow are left to the worked example.
        QVERIFY(form_->report()->toPlainText().startsWith(
            u"基本数据如下：\n起吊重量Q＝1000 kg\n起重机总重Qz＝2000 kg\n小车重Qc＝16000 kg\n"
            u"吊具重Qd＝3000 kg\n跨度L＝1 m\n吊钩中心线到端梁中心线的最小距离d＝0.5 m\n"
            u"吊车轮数n＝8\n"_s));
    }

    // No row is chosen at first, so the index goes from -1 to 0, 1 and 2, and the third Down shows
    // the third preset.
    void pickingAPresetCopiesItsText() {
        QComboBox* combo = form_->field(Quantity::Qd);
        combo->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), u"0.3"_s);
    }

    // Enter in an open list takes the highlighted preset and closes the list; only an Enter in
    // the field itself calculates. The keys go where the window system sends them, to the
    // window that has the focus, which hands them to the open list.
    void enterInAnOpenListTakesThePresetAlone_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("key");
        for (const Quantity q : {Quantity::Q, Quantity::L, Quantity::n}) {
            const QByteArray name = formlayout::field(q).comboName.data();
            QTest::newRow(name + " Return") << static_cast<int>(q) << int(Qt::Key_Return);
            QTest::newRow(name + " Enter") << static_cast<int>(q) << int(Qt::Key_Enter);
        }
    }
    void enterInAnOpenListTakesThePresetAlone() {
        QFETCH(int, field);
        QFETCH(int, key);
        typeWorkedExample(*form_);
        QComboBox* combo = form_->field(static_cast<Quantity>(field));
        combo->setFocus();
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));
        const int highlighted = combo->view()->currentIndex().row();
        QVERIFY(highlighted >= 0);
        QTest::keyClick(QGuiApplication::focusWindow(), static_cast<Qt::Key>(key));
        // qWaitFor rather than QTRY_VERIFY, whose Qt 6.8 form -Wconversion reports.
        QVERIFY(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }));
        QApplication::processEvents();
        QCOMPARE(combo->currentText(), presets(static_cast<Quantity>(field))[highlighted]);
        QCOMPARE(form_->report()->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), combo);
    }

    void clearEmptiesFieldsAndReportAndKeepsThePresets() {
        typeWorkedExample(*form_);
        // Q now holds a picked row and the other fields hold typed text, so clearing has to deal
        // with both kinds of entry, the chosen index as well as the text.
        form_->field(Quantity::Q)->setCurrentIndex(2);
        clickButton("CalBtn");
        // Without a report at this point, the check that clearing empties it would prove nothing.
        QVERIFY(!form_->report()->toPlainText().isEmpty());
        clickButton("ClsBtn");
        for (const Quantity q : wheelload::kAllQuantities) {
            QCOMPARE(form_->field(q)->currentText(), QString());
            QCOMPARE(form_->field(q)->currentIndex(), -1);
            QCOMPARE(items(form_->field(q)), presets(q));
        }
        QCOMPARE(form_->report()->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), form_->field(Quantity::Q));
    }

    void aRunReplacesTextTypedIntoTheReport() {
        typeWorkedExample(*form_);
        form_->report()->setFocus();
        typeInto(form_->report(), "my own notes");
        QTest::keyClick(form_->report(), Qt::Key_Return);
        typeInto(form_->report(), "second line");
        // Shows that the report takes typing and that Return makes one line break, so the run
        // below really has foreign text to replace.
        QCOMPARE(form_->report()->toPlainText(), u"my own notes\nsecond line"_s);
        clickButton("CalBtn");
        QCOMPARE(form_->report()->toPlainText(), kWorkedExampleReport);
        // A second run with the same fields must leave one report, not two in a row.
        clickButton("CalBtn");
        QCOMPARE(form_->report()->toPlainText(), kWorkedExampleReport);
    }

    void zeroSpanOrWheelCountShowsTheWarning() {
        // A new window's fields are all empty and empty text counts as zero, so nothing need be
        // typed. The report is compared after the box has closed: the lines for the zero values
        // stay beside the warning.
        calculateExpectingBox(u"请检查数据"_s, u"跨度L或轮数n为零，停止计算"_s,
                              QMessageBox::NoIcon);
        QCOMPARE(form_->report()->toPlainText(), kAllZeroReport);
    }

    void overflowIsToldAndTheWrittenLinesStay() {
        typeWorkedExample(*form_);
        // 1e306 still fits a double, but the report is in kilograms: times 1000 it is 1e309, past
        // the largest double of about 1.8e308. The run stops at this value, so the report ends
        // with the line for Q, the one before it.
        form_->field(Quantity::Qz)->setEditText("1e306");
        calculateExpectingBox(u"计算错误"_s, u"数值溢出，计算已停止。请检查输入的数据。"_s,
                              QMessageBox::Warning);
        QCOMPARE(form_->report()->toPlainText(), u"基本数据如下：\n起吊重量Q＝10000 kg"_s);
        QVERIFY(form_->isVisible());
    }

    void quitClosesTheWindow() {
        typeWorkedExample(*form_);
        clickButton("CalBtn");
        clickButton("QuitBtn");
        // Reading the window after it has closed needs the object to be still there: closing must
        // hide it and leave the deletion to form_, which cleanup() resets.
        QVERIFY(!form_->isVisible());
    }

    void everyVisibleCharacterIsInTheApplicationFont() {
        const QFont font = QApplication::font();
        QCOMPARE(font.family(), u"WheelLoad Sans SC"_s);
        QCOMPARE(font.pixelSize(), formlayout::kApplicationFontPixels);
        // A QFont can name a family that is not installed, and Qt then quietly substitutes
        // another. The raw font is the one actually loaded, so its family name tells, and its
        // answers about characters include no fallback font.
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), u"WheelLoad Sans SC"_s);

        // The message box's button is given as a literal because no box is open here;
        // calculateExpectingBox() checks that the real button reads the same.
        QStringList texts{form_->windowTitle(), u"确定"_s};
        for (const QLabel* label : form_->findChildren<QLabel*>())
            texts << label->text();
        for (const QPushButton* button : form_->findChildren<QPushButton*>())
            texts << button->text();
        for (const Quantity q : wheelload::kAllQuantities)
            texts << items(form_->field(q));
        // The report is empty until a run, so one is needed before its characters can be
        // collected.
        typeWorkedExample(*form_);
        clickButton("CalBtn");
        texts << form_->report()->toPlainText();
        texts << toQString(formtexts::kOverflowTitle) << toQString(formtexts::kOverflowPrompt)
              << u"跨度L或轮数n为零，停止计算"_s << u"请检查数据"_s;
        const QStringList menus = contextMenuTexts();
        texts << menus;

        for (const QString& text : std::as_const(texts)) {
            // Whole code points, so that a character outside the basic plane is looked up once and
            // not as two surrogate halves. The line feed is skipped because it is never drawn. The
            // first missing character ends the test.
            for (const char32_t c : text.toUcs4()) {
                if (c != u'\n' && !raw.supportsCharacter(c))
                    QFAIL(qPrintable(QStringLiteral("U+%1 of \"%2\" is not in the font")
                                         .arg(uint(c), 4, 16, QLatin1Char('0'))
                                         .arg(text)));
            }
        }
        // Qt's own translation is in place: the context menus read in Chinese.
        QVERIFY2(menus.contains(u"复制(&C)"_s), qPrintable(menus.join(u'|')));
    }

    void theApplicationFontIsRegisteredForLatin() {
        // Only for a family registered for Latin does Qt draw Latin and Chinese runs through one
        // font engine; otherwise the first Chinese run makes a second engine, with a font
        // lookup and a glyph cache of its own.
        const QString family = QApplication::font().family();
        QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin),
                 qPrintable(family));
    }

    void everyCaptionFitsItsBox() {
        // heightForWidth lays the text out as the label paints it, plain or rich.
        for (const QLabel* label : form_->findChildren<QLabel*>()) {
            // Without wrapping, a caption too wide for its box would still be one line high and
            // pass the height check while being cut off at the side.
            QVERIFY(label->wordWrap());
            const int needed = label->heightForWidth(label->width());
            QVERIFY2(needed <= label->height(), qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                                               .arg(label->objectName())
                                                               .arg(needed)
                                                               .arg(label->height())));
        }
        const QFontMetrics metrics(QApplication::font());
        const auto* twoLines = form_->findChild<QLabel*>("DisLab(1)");
        // This caption must take exactly two lines. Shrinking to one would pass the check above,
        // since it would still fit.
        QCOMPARE(twoLines->heightForWidth(twoLines->width()), 2 * metrics.height());
    }

    void everyControlStandsWhereTheLayoutPutsIt() {
        QCOMPARE(form_->size(), QSize(625, 431));
        // Equal limits mean that the user cannot resize the window, which the fixed pixel
        // positions below depend on.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        for (const formlayout::Placement& p : formlayout::placements()) {
            const auto* widget = form_->findChild<QWidget*>(qtName(p.name));
            QVERIFY2(widget, p.name.data());
            // A widget's geometry is relative to its parent, so it proves the position only
            // together with the parent's name checked below.
            QCOMPARE(widget->geometry(), formlayout::pixelRect(p));
            // A container that is neither the window nor the crane frame is taken to be DisFrame;
            // a new container needs a branch of its own here.
            const char* container = p.container == formlayout::Container::Window ? "MainForm"
                                    : p.container == formlayout::Container::CraneFrame
                                        ? "CraneFrame"
                                        : "DisFrame";
            QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(container));
        }
        // Spot checks in pixels, independent of the table's arithmetic.
        QCOMPARE(form_->field(Quantity::Q)->geometry(), QRect(232, 16, 73, 20));
        QCOMPARE(form_->report()->geometry(), QRect(328, 136, 289, 257));
        QCOMPARE(form_->findChild<QWidget*>("MainPic")->geometry(), QRect(8, 8, 465, 121));
    }

    void theSchematicFitsItsBoxWithItsProportions() {
        const auto* view = form_->findChild<SchematicView*>("MainPic");
        const QRectF drawn = view->drawingRect();
        // The margin of a hundredth of a pixel absorbs floating-point rounding where the drawing
        // touches the box's edges.
        QVERIFY(QRectF(view->rect()).adjusted(-0.01, -0.01, 0.01, 0.01).contains(drawn));
        QCOMPARE(drawn.height(), 121.0); // wider than the box in proportion: its height limits it
        QVERIFY(qAbs(drawn.width() / drawn.height() - craneschematic::kWidth / craneschematic::kHeight) <
                1e-9);
        // The centre is taken in floating point: for a box of 465 by 121 it is (232.5, 60.5),
        // while QRect would give the whole pixel (232, 60).
        QCOMPARE(drawn.center(), QRectF(view->rect()).center());
    }

    // Along a row between the hook and the lettering the drawing crosses seven vertical
    // lines: the two faces of each column and the three extension lines of the dimension. The
    // extension lines must stand where the runway centre lines and the hook are (7 %, 77 % and
    // 92 % of the width, so that d is about 18 % of L), and each line must be as thin on the
    // screen as it is in the drawing: a picture drawn once and scaled up would smear it.
    void theSchematicIsDrawnCrispAtEveryScaleFactor_data() {
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0})
            QTest::newRow(QByteArray::number(scale)) << scale;
    }
    void theSchematicIsDrawnCrispAtEveryScaleFactor() {
        QFETCH(qreal, scale);
        auto* view = form_->findChild<SchematicView*>("MainPic");
        view->clearFocus(); // no focus frame across the row
        // The picture gets the physical pixels of a screen at that scale, and the ratio set below
        // keeps painting in the widget's own units. At a scale of 2 the 465 by 121 box becomes 930
        // by 242 pixels.
        QImage image(view->size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        view->render(&image);

        const QRectF drawn = view->drawingRect();
        const qreal unitsToPixels = drawn.height() / craneschematic::kHeight * scale; // drawing units to pixels
        // The row lies 395 drawing units below the top. It is worked out in widget units and then
        // scaled to a physical pixel row, as the image is read in physical pixels.
        const int row =
            qRound((drawn.top() + 395 / craneschematic::kHeight * drawn.height()) * scale);
        struct Line {
            // Both ends are included, so a line one pixel wide has first equal to last.
            int first, last; // pixels with any ink
            bool hasFullInk;
        };
        std::vector<Line> lines;
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, row));
            const int background = qGray(view->palette().color(QPalette::Window).rgb());
            // Anything less than 8 grey levels darker than the window's background counts as
            // background, so faint differences do not start a line.
            if (grey >= background - 8)
                continue;
            // A line begins at the first inked pixel after a gap. Ink at 40, 41 and 90, for
            // example, gives two lines, 40 to 41 and 90 to 90.
            if (lines.empty() || lines.back().last != x - 1)
                lines.push_back({x, x, false});
            lines.back().last = x;
            lines.back().hasFullInk |= grey < 64;
        }
        // Must come before the indexing below, which relies on there being seven lines and on
        // their order from left to right.
        QCOMPARE(lines.size(), size_t(7));

        const auto fraction = [&](const Line& line) {
            // The line's middle as a share of the drawing's width. The last pixel reaches to last
            // + 1, so pixels 100 to 102 have their middle at 101.5. Dividing by the scale brings
            // it back to widget units before the drawing's left edge is taken off.
            return ((line.first + line.last + 1) / 2.0 / scale - drawn.left()) / drawn.width();
        };
        const double leftRunway = fraction(lines[2]), hook = fraction(lines[3]),
                     rightRunway = fraction(lines[4]);
        QVERIFY2(qAbs(leftRunway - 0.07) < 0.01, QByteArray::number(leftRunway));
        QVERIFY2(qAbs(hook - 0.77) < 0.01, QByteArray::number(hook));
        QVERIFY2(qAbs(rightRunway - 0.92) < 0.01, QByteArray::number(rightRunway));
        // With the nominal places this is (0.92 - 0.77) / (0.92 - 0.07), about 0.176, which lies
        // within the tolerance around 0.18.
        const double dOverL = (rightRunway - hook) / (rightRunway - leftRunway);
        QVERIFY2(qAbs(dOverL - 0.18) < 0.01, QByteArray::number(dOverL));

        // Columns are drawn 5 units wide, extension lines 3.5; antialiasing adds at most a
        // pixel at each edge.
        for (size_t i = 0; i < lines.size(); ++i) {
            const double width = (i == 2 || i == 3 || i == 4 ? 3.5 : 5) * unitsToPixels;
            const int inked = lines[i].last - lines[i].first + 1;
            QVERIFY2(inked <= qCeil(width) + 2,
                     qPrintable(QString("line %1: %2 pixels for %3").arg(i).arg(inked).arg(width)));
            // A line at least 2 pixels wide covers one whole pixel wherever it starts: from 10.5
            // to 12.5 it fills pixel 11. A thinner one may fall across two pixels and fill
            // neither, so full ink is not asked of it.
            if (width >= 2)
                QVERIFY2(lines[i].hasFullInk, qPrintable(QString("line %1 is blurred").arg(i)));
        }
    }

    void theWindowIconHasEveryUsualSize() {
        const QIcon icon = QApplication::windowIcon();
        QList<QSize> expected;
        for (const int size : {16, 24, 32, 48, 64, 256})
            expected << QSize(size, size);
        // The order counts as well as the sizes: the icon must list them from smallest to largest,
        // with none extra.
        QCOMPARE(icon.availableSizes(), expected);
        for (const QSize& size : expected) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // transparent around the member
        }
    }

    void screenReadersNameEveryControl() {
        for (const formlayout::FieldSpec& entry : formlayout::fields()) {
            QAccessibleInterface* combo =
                QAccessible::queryAccessibleInterface(form_->field(entry.quantity));
            QVERIFY(combo);
            // A combo box has no caption of its own, so a screen reader names it through the label
            // related to it. There must be exactly one, and its text must be this quantity's
            // caption.
            const auto labels = combo->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.front().first->text(QAccessible::Name), toQString(formtexts::fieldCaption(entry.quantity)));
        }
        for (const char* name : {"CalBtn", "ClsBtn", "QuitBtn"}) {
            auto* button = form_->findChild<QPushButton*>(name);
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                     button->text());
        }
        QAccessibleInterface* picture =
            QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>("MainPic"));
        QCOMPARE(picture->text(QAccessible::Name), u"吊车示意图"_s);
        QCOMPARE(picture->role(), QAccessible::Graphic);
    }

    // On Qt 6.4 Window and Border both reach a Linux screen reader as a "frame", a top-level
    // window's role. Orca takes the nearest frame above the focused field for the field's
    // window, finds it inactive and says nothing of the field. The group frames are groups.
    void screenReadersFindNoWindowInsideTheWindow() {
        QStringList framesInside;
        int groups = 0;
        // A lambda cannot call itself by name, so it is handed itself as the first argument. The
        // return type is written out because it could not be deduced inside its own recursive
        // call.
        const auto walk = [&](auto& self, QAccessibleInterface* parent) -> void {
            // The check starts at the children: the main window itself may rightly have a window's
            // role and is not examined.
            for (int i = 0; i < parent->childCount(); ++i) {
                QAccessibleInterface* child = parent->child(i);
                const QAccessible::Role role = child->role();
                if (role == QAccessible::Window || role == QAccessible::Border)
                    framesInside << child->object()->objectName();
                groups += role == QAccessible::Grouping;
                self(self, child);
            }
        };
        walk(walk, QAccessible::queryAccessibleInterface(form_.get()));
        // Comparing names instead of a count makes a failure say which widgets are at fault.
        QCOMPARE(framesInside, QStringList());
        // Guards against passing because the frames have vanished from the tree: both must be
        // found, as groups.
        QCOMPARE(groups, 2);
    }

    // The report changes away from the focus, where a screen reader would not look: a finished
    // run is announced each time, from Qt 6.8 on through Qt's announcement and on Qt 6.4 by
    // showing the notice anew. A run stopped by a box is not, the box speaks.
    void aFinishedRunIsAnnounced_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("boxExpected");
        QTest::addColumn<int>("announcements");
        // The last column is the number of announcements per run, which the test multiplies by the
        // runs so far.
        QTest::newRow("worked example") << kWorkedExampleFields << false << 1;
        QStringList zeroSpan = kWorkedExampleFields;
        zeroSpan[static_cast<int>(Quantity::L)] = u"0"_s;
        QTest::newRow("zero span: the warning") << zeroSpan << true << 0;
        QStringList overflowing = kWorkedExampleFields;
        overflowing[static_cast<int>(Quantity::Qz)] = u"1e306"_s;
        QTest::newRow("overflow: the notice") << overflowing << true << 0;
    }
    void aFinishedRunIsAnnounced() {
        QFETCH(QStringList, fields);
        QFETCH(bool, boxExpected);
        QFETCH(int, announcements);
        auto* notice = form_->findChild<SpokenNotice*>();
        QVERIFY(notice);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QCOMPARE(accessible->text(QAccessible::Name), u"计算结果已更新"_s);
        // The notice exists for screen readers alone, so it must take up no room in the window.
        QVERIFY(notice->size().isEmpty());
        for (const Quantity q : wheelload::kAllQuantities) {
            form_->field(q)->setFocus();
            typeInto(form_->field(q), fields[static_cast<int>(q)]);
        }
        // The counters are made after the typing, so that what they count comes from the runs
        // alone.
        const ShowCounter shown(notice);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const AnnouncementCounter announced(notice->accessibleName());
#endif
        // The second run has the same fields and gives the same report, yet it must be announced
        // again. The counters are never reset: the worked example expects 1 and then 2, the
        // stopped runs 0 both times.
        for (int run = 1; run <= 2; ++run) {
            // A new closer for each run, in place before the click that may open a box, so that
            // seen() speaks of this run and not the last.
            MessageBoxCloser closer;
            clickButton("CalBtn");
            QCOMPARE(closer.seen().has_value(), boxExpected);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            QCOMPARE(announced.count(), run * announcements);
            QVERIFY2(shown.count() == 0, "Qt " QT_VERSION_STR " announces: the notice never shows");
#else
            QCOMPARE(shown.count(), run * announcements);
#endif
        }
    }

    // A word processor or spreadsheet pastes whatever richest form the clipboard offers: the
    // report is offered as plain text alone, with every line and the blank line kept.
    void copyingTheReportGivesPlainTextAlone_data() {
        QTest::addColumn<Copy>("how");
        QTest::addColumn<bool>("whole");
        QTest::newRow("Ctrl+A, Ctrl+C") << Copy::AllByKeys << true;
        QTest::newRow("the context menu's Copy") << Copy::AllByMenu << true;
        // The one row that copies part of the report, so that a copy which ignores the selection
        // and takes everything is caught.
        QTest::newRow("Shift+Down twice, Ctrl+Insert") << Copy::TwoLinesByKeys << false;
    }
    void copyingTheReportGivesPlainTextAlone() {
        QFETCH(Copy, how);
        QFETCH(bool, whole);
        typeWorkedExample(*form_);
        clickButton("CalBtn");
        ReportBox* report = form_->report();
        report->setFocus();
        // Emptied first, so that text left by an earlier row cannot pass for this row's copy.
        QApplication::clipboard()->clear();
        if (how == Copy::AllByKeys) {
            QTest::keyClick(report, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(report, Qt::Key_C, Qt::ControlModifier);
        } else if (how == Copy::AllByMenu) {
            // Everything is selected before the menu is made, because Copy is disabled in a menu
            // built without a selection.
            QTest::keyClick(report, Qt::Key_A, Qt::ControlModifier);
            const std::unique_ptr<QMenu> menu(report->createStandardContextMenu());
            // Found by its object name, which does not change with the language of the menu.
            auto* copy = menu->findChild<QAction*>(u"edit-copy"_s);
            QVERIFY(copy && copy->isEnabled());
            copy->trigger();
        } else {
            // After a run the cursor stands at the report's start, so two steps down select up to
            // the start of the third line. That takes in the second line's line feed, which is why
            // one is added to the expected text.
            QTest::keyClick(report, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(report, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(report, Qt::Key_Insert, Qt::ControlModifier);
        }
        const QString expected =
            whole ? kWorkedExampleReport : kWorkedExampleReport.section(u'\n', 0, 1) + u'\n';
        // Keeps the example fit for its purpose: without a blank line in it, a copy that dropped
        // blank lines would go unnoticed.
        QVERIFY(kWorkedExampleReport.contains(u"\n\n"_s)); // the one blank line
#ifdef Q_OS_WIN
        // Asked at run time, because a Windows build can also run on another platform plugin such
        // as offscreen, whose clipboard is not the system's.
        if (QGuiApplication::platformName() == u"windows") {
            // Text alone, in the predefined formats (Windows adds the 8-bit ones and the
            // locale) beside OLE's own records of the data object, with the line ends Windows
            // programs expect.
            const WindowsClipboard read = readWindowsClipboard();
            const QStringList textFormats{QString::number(CF_UNICODETEXT), QString::number(CF_TEXT),
                                          QString::number(CF_OEMTEXT), QString::number(CF_LOCALE),
                                          u"Ole Private Data"_s, u"DataObject"_s,
                                          u"Wine Marshalled DataObject"_s};
            // Needed beside the loop below, which would pass on an empty list, as when the
            // clipboard could not be opened.
            QVERIFY2(read.formats.contains(QString::number(CF_UNICODETEXT)),
                     qPrintable(read.formats.join(u", ")));
            for (const QString& format : read.formats)
                QVERIFY2(textFormats.contains(format), qPrintable(read.formats.join(u", ")));
            // The expected text is copied first because replace() changes the string it is called
            // on.
            QCOMPARE(read.text, QString(expected).replace(u"\n"_s, u"\r\n"_s));
            return;
        }
#endif
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        // The whole list of formats is compared, so an HTML or rich text form offered beside the
        // plain text fails the test.
        QCOMPARE(data->formats(), QStringList{u"text/plain"_s});
        QCOMPARE(data->text(), expected);
    }

    void rendersTheWindowToAPicture() {
        typeWorkedExample(*form_);
        clickButton("CalBtn");
        const QPixmap picture = form_->grab();
        // Compared in device-independent units, so the test also holds on a scaled screen, where
        // the picture has more pixels.
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(625, 431));
        QVERIFY(picture.save(QStringLiteral(SCREENSHOT_PATH)));
    }

private:
    // Presses Calculate and checks the one message box it opens, owned by the window and modal.
    void calculateExpectingBox(const QString& title, const QString& prompt,
                               QMessageBox::Icon icon) {
        // In place before the click, so that it is ready when the box opens.
        MessageBoxCloser closer;
        clickButton("CalBtn");
        // A failed check in a helper returns from the helper alone: the test is marked as failed,
        // but the caller goes on with its next line.
        QVERIFY(closer.seen());
        const auto& box = *closer.seen();
        QCOMPARE(box.title, title);
        QCOMPARE(box.prompt, prompt);
        QCOMPARE(box.icon, icon);
        QCOMPARE(box.buttonTexts, QStringList{u"确定"_s});
        QCOMPARE(box.parent, form_.get());
        QVERIFY(box.modality != Qt::NonModal);
    }

    // The entries of the report's menu and of one field's, without separators. The ampersand that
    // marks an access key stays in the text, so a caller looks for "复制(&C)" and not "复制".
    QStringList contextMenuTexts() {
        QStringList texts;
        // The caller owns a standard context menu, so each is held by a pointer that deletes it on
        // return. Neither is ever opened.
        const std::unique_ptr<QMenu> reportMenu(form_->report()->createStandardContextMenu());
        const std::unique_ptr<QMenu> fieldMenu(
            form_->field(Quantity::Q)->lineEdit()->createStandardContextMenu());
        for (const QMenu* menu : {reportMenu.get(), fieldMenu.get()})
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text().section(u'\t', 0, 0); // drop the shortcut
        return texts;
    }
};

QTEST_MAIN(MainFormTest)
#include "MainForm_test.moc"
