// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "forms/tools.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/clipboard.h"
#include "platform/edit.h"
#include "platform/hints.h"
#include "platform/look.h"
#include "resources/glyphs.h"
#include "support/input.h"
#include "support/program.h"
#include "support/test_app.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace tavrel;
using tavrel::test::Program;
using tavrel::test::whileShown;

using tavrel::test::doubleClick;

namespace {

// Searches the whole tree under FMain by object name, tool bar children included, and returns null
// if nothing matches. The tests that use it build a Program first and check the pointer before
// touching it.
QWidget* control(const QString& name)
{
    return FMain->findChild<QWidget*>(name);
}

// The lookup is typed, so a name that belongs to a widget of another class gives null as well, not
// a bad cast.
SpeedButton* speedButton(const QString& name)
{
    return FMain->findChild<SpeedButton*>(name);
}

// Pads with zeros to eight digits, the width EdHex is expected to keep: 256 gives "00000100".
// QString writes base 16 in lower case, hence toUpper().
QString hex8(std::uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// The three views as a person reads them: the field's text, EdHex, and the cells from Ed31 at the
// left to Ed0 at the right.
QStringList shownViews()
{
    QString bits;
    // Counts down so that bit 31 comes first, the same digit order as the base 2 string in
    // viewsOf().
    for (int i = 31; i >= 0; --i)
        bits += FMain->Ed[i]->text();
    return {FMain->CEdDec->text(), FMain->EdHex->text(), bits};
}

// The expected counterpart of shownViews(), in the same order: decimal, hexadecimal, then 32
// binary digits. It works from the number alone and never reads the form, so comparing the two
// lists checks all three views at once. For 33 it gives "33", "00000021" and 26 zeros followed by
// "100001".
QStringList viewsOf(std::uint32_t value)
{
    return {QString::number(value), hex8(value),
            QStringLiteral("%1").arg(value, 32, 2, QLatin1Char('0'))};
}

// Goes through the decimal field and not the register, so the hexadecimal view, the cells and the
// register have to follow by the form's own handling. That emits CalcEdit::changed when the number
// changes, so tests that count signals create their spy after this call.
void setMainValue(std::uint32_t value)
{
    FMain->CEdDec->setValue(value);
}

// The five copy buttons show no hint; the others theirs.
const QString noHint;

// Relies on the values of Tool running from 0 to toolCount - 1 without gaps; verifyRowsFor() and
// controls_data() use the same numbers as positions.
QList<Tool> everyTool()
{
    QList<Tool> tools;
    for (int slot = 0; slot < toolCount; ++slot)
        tools << static_cast<Tool>(slot);
    return tools;
}

// Fails, naming them, if a table's rows leave out a button of `tools`, under a byte lane or on
// the tool bar: a tool added to the program and not to the table would otherwise go unchecked.
void verifyRowsFor(const QSet<QString>& rows, const QList<Tool>& tools = everyTool())
{
    // Gathers the missing names before failing, so one run reports them all. Callers fill `rows`
    // with the names their row helper has recorded, which is why the call comes last in each data
    // function.
    QStringList missing;
    for (const Tool tool : tools) {
        QStringList buttons;
        for (int lane = 0; lane < mainByteLanes; ++lane)
            buttons << names::laneTool(tool, lane);
        // The tool's value is the index here, so the table of tool bar names must keep the order
        // of the enumerators.
        buttons << names::toolBarTools.at(static_cast<std::size_t>(tool));
        for (const QString& button : buttons)
            if (!rows.contains(button))
                missing << button;
    }
    QVERIFY2(missing.isEmpty(), qPrintable("no row for the tool button(s) " + missing.join(", ")));
}

} // namespace

// QtTest runs the private slots, and a slot ending in _data supplies the rows for the slot it is
// named after. Apart from beforeSetUp(), each test builds its own Program, so a row starts with a
// fresh main window and no value left by the row before. In most tables the row's tag is the
// object name of the widget under test, and the test reads it back with currentDataTag(); tools()
// takes the name from a column instead, since one button has several rows there.
class TestFMain : public QObject {
    Q_OBJECT

private slots:
    void beforeSetUp();
    void startState();
    void setUpRunsOnce();

    void window();
    void controls_data();
    void controls();
    void faces_data();
    void faces();
    void backgrounds_data();
    void backgrounds();
    void fieldSettings();

    void hints_data();
    void hints();
    void noHintsOnOtherControls();

    void tabOrder();

    void cellClicks();
    void cellDoubleClickInvertsOnce();

    void tools_data();
    void tools();
    void allOnesThenShiftRight();
    void speedButtonDoubleClickRunsTwice();
    void typingIntoField();

    void copyButtons_data();
    void copyButtons();
    void busyClipboard();

    void dialogButtons_data();
    void dialogButtons();
    void aboutBox();
};

// Builds the form directly, without a Program, to see it before anything is bound. The register
// has no cells yet (Count is 0), the decimal field is empty and EdHex holds its design-time text,
// so the zeros that startState() finds must come from set-up and not from the constructor.
void TestFMain::beforeSetUp()
{
    TFMain window;
    QCOMPARE(window.CEdDec->text(), QString());
    QCOMPARE(window.EdHex->text(), "AAAAAAAA");
    for (const Edit* cell : window.Ed)
        QCOMPARE(cell->text(), "0");
    QCOMPARE(window.Register.Count, 0);
}

void TestFMain::startState()
{
    Program program;
    // All three views must agree on zero, including the leading zeros: "0", "00000000" and 32
    // cells showing "0".
    QCOMPARE(shownViews(), viewsOf(0));
    QCOMPARE(FMain->Register.Count, 32);
    QCOMPARE(FMain->Register.Bytes, 4);
    // 4294967295 is 2^32 - 1, the largest number the 32 cells can show.
    QCOMPARE(FMain->CEdDec->maxValue(), 4294967295.0);
    // The editors are bound too: 0 with 00 and 0000.
    QCOMPARE(FByte->CEdDec->text(), "0");
    QCOMPARE(FByte->EdHex->text(), "00");
    QCOMPARE(FByte->Register.Count, 8);
    QCOMPARE(FWord->CEdDec->text(), "0");
    QCOMPARE(FWord->EdHex->text(), "0000");
    QCOMPARE(FWord->Register.Count, 16);
}

void TestFMain::setUpRunsOnce()
{
    Program program;
    // Gives both forms a value other than the starting one, 32 in the main window (bit 5) and 7 in
    // the byte editor. Set-up run a second time would show as a reset to zero.
    QTest::mouseClick(FMain->Ed[5], Qt::LeftButton);
    FByte->CEdDec->setValue(7);
    // The spies are made after the values are in place, so they count only what the activation
    // below causes.
    QSignalSpy mainChanges(FMain->CEdDec, &CalcEdit::changed);
    QSignalSpy byteChanges(FByte->CEdDec, &CalcEdit::changed);

    Form::activate(FMain);

    QCOMPARE(mainChanges.count(), 0);
    QCOMPARE(byteChanges.count(), 0);
    QCOMPARE(shownViews(), viewsOf(32));
    QCOMPARE(FMain->Register.Count, 32);
    QCOMPARE(FByte->Register.Count, 8);
    QCOMPARE(FByte->EdHex->text(), "07");
    QCOMPARE(FByte->Ed[0]->text(), "1");
    // The cells are still bound once: a click still inverts one bit.
    QTest::mouseClick(FMain->Ed[0], Qt::LeftButton);
    // 32 + 1 = 33. A cell bound twice would invert its bit twice on one click and leave 32.
    QCOMPARE(shownViews(), viewsOf(33));
}

void TestFMain::window()
{
    Program program;
    QCOMPARE(FMain->objectName(), "FMain");
    QCOMPARE(FMain->caption(), "Converter Tavrel 1.0");
    // Size, minimum and maximum are the same, so the window cannot be resized; the missing
    // maximize button below goes with that.
    QCOMPARE(FMain->size(), QSize(675, 237));
    QCOMPARE(FMain->minimumSize(), QSize(675, 237));
    QCOMPARE(FMain->maximumSize(), QSize(675, 237));
    QCOMPARE(FMain->pos(), QPoint(246, 211));
    QVERIFY(FMain->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(FMain->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!FMain->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(FMain->palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(FMain->font().pixelSize(), 11);
    QVERIFY(!FMain->windowIcon().isNull());
    QCOMPARE(Form::mainForm(), FMain);
}

// Every control: name, class, parent and the rectangle it was laid out at. A click at the centre
// of that rectangle, or for the tool bar at a point its buttons leave free, must land on the
// control itself.
void TestFMain::controls_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("onToolBar");
    QTest::addColumn<QPoint>("probe");

    QSet<QString> named;
    // Adds a row and records its name for verifyRowsFor(). Rectangles and probes are in the
    // coordinates of the control's parent. Without a probe the centre of the rectangle is used.
    const auto row = [&named](const QString& name, const char* className, QRect rect,
                              bool onToolBar = false, std::optional<QPoint> probe = {}) {
        QTest::newRow(qPrintable(name))
            << QString::fromLatin1(className) << rect << onToolBar << probe.value_or(rect.center());
        named << name;
    };
    row("Label1", "QLabel", {8, 40, 49, 24});
    row("CEdDec", "tavrel::CalcEdit", {64, 32, 153, 32});
    row("Label2", "QLabel", {240, 40, 51, 24});
    row("EdHex", "tavrel::Edit", {296, 32, 137, 32});

    // The left edges are listed because a fixed step would not give them: in the first group the
    // steps are 19, 19, 18, 24, 20, 19 and 19. The groups are not exact copies 168 apart either,
    // as the sixth column is at 107 and then at 274.
    const int cellLefts[4][8] = {
        {7, 26, 45, 63, 87, 107, 126, 145},       // Ed31 .. Ed24
        {175, 194, 213, 231, 255, 274, 293, 311}, // Ed23 .. Ed16
        {343, 362, 381, 399, 423, 442, 461, 479}, // Ed15 .. Ed8
        {511, 530, 549, 567, 591, 610, 629, 648}, // Ed7 .. Ed0
    };
    // Group 0 holds the highest byte and column 0 its highest bit. Group 1, column 2 is 31 - 8 - 2
    // = 21, so Ed21 is expected at 213.
    for (int group = 0; group < 4; ++group)
        for (int column = 0; column < 8; ++column)
            row(QStringLiteral("Ed%1").arg(31 - 8 * group - column), "tavrel::Edit",
                {cellLefts[group][column], 144, 18, 32});

    row("Button7", "tavrel::PushButton", {8, 80, 321, 25});
    row("Button6", "tavrel::PushButton", {344, 80, 321, 25});
    row("Button5", "tavrel::PushButton", {8, 112, 153, 25});
    row("Button4", "tavrel::PushButton", {176, 112, 153, 25});
    row("Button3", "tavrel::PushButton", {344, 112, 153, 25});
    row("Button2", "tavrel::PushButton", {512, 112, 153, 25});

    // Byte lane k's group starts at 8 + 168 * (3 - k); rows of four from 184, 24 apart, columns
    // 32 apart.
    for (int group = 0; group < mainByteLanes; ++group)
        for (int slot = 0; slot < toolCount; ++slot)
            row(names::laneTool(static_cast<Tool>(slot), 3 - group), "tavrel::SpeedButton",
                {8 + 168 * group + 32 * (slot % 4), 184 + 24 * (slot / 4), 32, 22});

    // The strip's right end: its buttons fill it from the left.
    row("ToolBar1", "", {0, 0, 675, 29}, false, QPoint(660, 14));
    // From here the rectangles are relative to ToolBar1, the parent of these controls. They adjoin
    // without gaps, from 0 to 290 + 32 = 322, which leaves the strip's own probe at 660 clear.
    row("SBSet32b_0", "tavrel::SpeedButton", {0, 2, 32, 22}, true);
    row("SBSet32b_1", "tavrel::SpeedButton", {32, 2, 32, 22}, true);
    row("SpeedButton4", "tavrel::SpeedButton", {64, 2, 32, 22}, true);
    row("SpeedButton8", "tavrel::SpeedButton", {96, 2, 32, 22}, true);
    // The empty class name, as for ToolBar1 and Bevel2, switches off the class check in
    // controls(); parent, rectangle and visibility are still compared.
    row("Bevel1", "", {128, 2, 17, 22}, true);
    row("SBRotl32b", "tavrel::SpeedButton", {145, 2, 32, 22}, true);
    row("SBRotr32b", "tavrel::SpeedButton", {177, 2, 32, 22}, true);
    row("SBShl32b", "tavrel::SpeedButton", {209, 2, 32, 22}, true);
    row("SBShr32b", "tavrel::SpeedButton", {241, 2, 32, 22}, true);
    row("Bevel2", "", {273, 2, 17, 22}, true);
    row("SBAbout", "tavrel::SpeedButton", {290, 2, 32, 22}, true);
    verifyRowsFor(named);
}

void TestFMain::controls()
{
    QFETCH(QString, className);
    QFETCH(QRect, rect);
    QFETCH(bool, onToolBar);
    QFETCH(QPoint, probe);
    Program program;
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QWidget* widget = control(name);
    QVERIFY(widget);
    if (!className.isEmpty())
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QWidget* parent = onToolBar ? FMain->ToolBar1 : static_cast<QWidget*>(FMain);
    QCOMPARE(widget->parentWidget(), parent);
    QCOMPARE(widget->geometry(), rect);
    QVERIFY(widget->isVisible());

    // childAt() takes a point in FMain's coordinates, so the probe is mapped from the parent
    // first; for a direct child of FMain that changes nothing. It returns the innermost visible
    // widget there, so a control covered by another one fails even when its own geometry is right.
    QCOMPARE(FMain->childAt(parent->mapTo(FMain, probe)), widget);
}

// Captions, fonts and the colours of coloured captions. Glyph buttons show their glyph and no
// caption.
void TestFMain::faces_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<std::optional<Glyph>>("glyph");

    // A default-constructed QColor is invalid, and faces() tests for that to tell "no colour of
    // its own" from a given colour.
    const QColor text; // the window's text colour
    const QColor red(255, 0, 0);
    const QColor green(0, 128, 0);
    QSet<QString> named;
    // Leaving out the glyph means that the button must have no icon at all; labels and edits do
    // not look at this column.
    const auto row = [&named](const QString& name, const QString& caption, int pixels, bool bold,
                              const QColor& color, std::optional<Glyph> glyph = {}) {
        QTest::newRow(qPrintable(name)) << caption << pixels << bold << color << glyph;
        named << name;
    };
    row("Label1", "DEC:", 19, true, text);
    row("Label2", "HEX:", 19, true, text);
    row("CEdDec", "0", 19, false, text);
    row("EdHex", "00000000", 19, true, text);
    for (int bit = 0; bit < 32; ++bit)
        row(QStringLiteral("Ed%1").arg(bit), "0", 19, true, text);
    row("Button7", "Слово 1", 16, false, text);
    row("Button6", "Слово 0", 16, false, text);
    row("Button5", "Байт 3", 16, false, text);
    row("Button4", "Байт 2", 16, false, text);
    row("Button3", "Байт 1", 16, false, text);
    row("Button2", "Байт 0", 16, false, text);

    for (int lane = 0; lane < 4; ++lane) {
        const QString k = QString::number(lane);
        row("SBSetByte" + k + "_0", "0", 11, true, red);
        row("SBSetByte" + k + "_1", "1", 11, true, green);
        row("SBChgHalfByte" + k, {}, 11, false, text, Glyph::Swap);
        row("SBRotl" + k, {}, 11, false, text, Glyph::RotateLeft);
        row("SBShl" + k, {}, 11, false, text, Glyph::ShiftLeft);
        row("SBShr" + k, {}, 11, false, text, Glyph::ShiftRight);
    }
    // These names follow no pattern by lane, so they are listed, from lane 3 down to lane 0. The
    // same holds for the rotate right buttons in the next loop, where SpeedButton1 belongs to lane
    // 2 and SpeedButton3 to lane 0.
    for (const char* name : {"SBCopyMemB3", "SpeedButton5", "SpeedButton6", "SpeedButton7"})
        row(name, {}, 11, false, text, Glyph::Copy);
    for (const char* name : {"SBRotr3", "SpeedButton1", "SpeedButton2", "SpeedButton3"})
        row(name, {}, 11, false, text, Glyph::RotateRight);

    row("SBSet32b_0", "0", 11, true, red);
    row("SBSet32b_1", "1", 11, true, green);
    row("SpeedButton4", {}, 11, false, text, Glyph::Swap);
    row("SpeedButton8", {}, 11, false, text, Glyph::Copy);
    row("SBRotl32b", {}, 11, false, text, Glyph::RotateLeft);
    row("SBRotr32b", {}, 11, false, text, Glyph::RotateRight);
    row("SBShl32b", {}, 11, false, text, Glyph::ShiftLeft);
    row("SBShr32b", {}, 11, false, text, Glyph::ShiftRight);
    row("SBAbout", "?", 13, true, QColor(128, 0, 0));
    verifyRowsFor(named);
}

void TestFMain::faces()
{
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QFETCH(std::optional<Glyph>, glyph);
    Program program;
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);

    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    const QColor windowText = FMain->palette().color(QPalette::WindowText);
    // The colour is resolved here and not in the data function, because the window whose palette
    // supplies it exists only once the Program has been built.
    const QColor expectedColor = color.isValid() ? color : windowText;
    // Three kinds of widget keep their text colour in three palette roles: WindowText for labels,
    // Text for line edits and ButtonText for buttons. The line edit branch takes the decimal
    // field, EdHex and the 32 cells.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->palette().color(QPalette::WindowText), expectedColor);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->text(), caption);
        QCOMPARE(edit->palette().color(QPalette::Text), expectedColor);
    } else {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        // For a button without a colour in its row nothing is compared here.
        if (color.isValid())
            QCOMPARE(button->palette().color(QPalette::ButtonText), color);
        if (glyph) {
            // Equal cache keys mean that both icons share the same contents. Icons built
            // separately from the same picture have different keys, so this holds as long as
            // glyphIcon() hands out copies of one icon for a glyph.
            QCOMPARE(button->icon().cacheKey(), glyphIcon(*glyph).cacheKey());
            QCOMPARE(button->iconSize(), glyphSize(*glyph));
        } else {
            QVERIFY(button->icon().isNull());
        }
    }
}

void TestFMain::backgrounds_data()
{
    QTest::addColumn<QColor>("background");
    const QColor paleGreen(192, 220, 192);
    const QColor tooltip = infoBackground();
    QTest::newRow("CEdDec") << paleGreen;
    QTest::newRow("EdHex") << tooltip;
    for (int bit = 0; bit < 32; ++bit) {
        // Colours alternate by byte: bits 0 to 7 are lane 0 and take the tooltip colour, bits 8 to
        // 15 are lane 1 and take pale green, and so on. Bit 13 gives 13 / 8 = 1, which is odd, so
        // pale green.
        const int lane = bit / 8;
        QTest::newRow(qPrintable(QStringLiteral("Ed%1").arg(bit)))
            << (lane % 2 == 1 ? paleGreen : tooltip);
    }
}

void TestFMain::backgrounds()
{
    QFETCH(QColor, background);
    Program program;
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    // Base is the palette role a line edit fills its background with; Window would be the wrong
    // one to read.
    QCOMPARE(widget->palette().color(QPalette::Base), background);
}

void TestFMain::fieldSettings()
{
    Program program;
    QCOMPARE(FMain->CEdDec->decimalPlaces(), 0);
    // Ten characters are just enough for 4294967295, as eight are for FFFFFFFF in EdHex.
    QCOMPARE(FMain->CEdDec->maxLength(), 10);
    QCOMPARE(FMain->CEdDec->minValue(), 0.0);
    QVERIFY(!FMain->CEdDec->zeroEmpty());
    QVERIFY(FMain->EdHex->isReadOnly());
    QCOMPARE(FMain->EdHex->maxLength(), 8);
    QCOMPARE(FMain->EdHex->layoutDirection(), Qt::LeftToRight);
    // The cells take clicks but no typing, hence read-only together with the pointing hand.
    for (const Edit* cell : FMain->Ed) {
        QVERIFY(cell->isReadOnly());
        QCOMPARE(cell->cursor().shape(), Qt::PointingHandCursor);
    }
}

// Every speed button with the hint it shows as a tooltip; the copy buttons show none.
void TestFMain::hints_data()
{
    QTest::addColumn<QString>("hint");
    QSet<QString> named;
    const auto row = [&named](const QString& name, const QString& hint) {
        QTest::newRow(qPrintable(name)) << hint;
        named << name;
    };
    const QString set0 = "Установить всё в 0";
    const QString set1 = "Установить всё в 1";
    const QString rotl = "Циклический сдвиг на один бит влево";
    const QString rotr = "Циклический сдвиг на один бит вправо";
    const QString shl = "Логический сдвиг на один бит влево";
    const QString shr = "Логический сдвиг на один бит вправо";
    for (int lane = 0; lane < 4; ++lane) {
        const QString k = QString::number(lane);
        row("SBSetByte" + k + "_0", set0);
        row("SBSetByte" + k + "_1", set1);
        row("SBChgHalfByte" + k, "Обменять тетрады байта местами");
        row("SBRotl" + k, rotl);
        row("SBShl" + k, shl);
        row("SBShr" + k, shr);
    }
    for (const char* name : {"SBRotr3", "SpeedButton1", "SpeedButton2", "SpeedButton3"})
        row(name, rotr);
    row("SBSet32b_0", set0);
    row("SBSet32b_1", set1);
    row("SpeedButton4", "Обменять слова местами");
    row("SBRotl32b", rotl);
    row("SBRotr32b", rotr);
    row("SBShl32b", shl);
    row("SBShr32b", shr);
    row("SBAbout", "О программе");
    // These rows assert the absence of a hint: hints() takes an empty string to mean that no
    // tooltip may appear.
    for (const char* name :
         {"SBCopyMemB3", "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8"})
        row(name, noHint);
    verifyRowsFor(named);
}

void TestFMain::hints()
{
    QFETCH(QString, hint);
    Program program;
    SpeedButton* button = speedButton(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(button);
    QToolTip::hideText();
    // hideText() does not take the tooltip down at once, so this waits until it has gone.
    // Otherwise one left by an earlier row could pass for this button's hint, or fail a button
    // that has none.
    QTRY_VERIFY(!QToolTip::isVisible());

    const QPoint centre = button->rect().center();
    // Sends the event Qt delivers when the pointer rests on a widget, without waiting for the real
    // delay. It carries the position twice, in the button's coordinates and in the screen's.
    QHelpEvent help(QEvent::ToolTip, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &help);

    QCOMPARE(hintInEffect(*button), !hint.isEmpty());
    if (hint.isEmpty()) {
        // Lets pending events run before the check, so that a tooltip shown with a delay through
        // the event queue is not missed.
        QCoreApplication::processEvents();
        QVERIFY(!QToolTip::isVisible());
    } else {
        QCOMPARE(button->toolTip(), hint);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
    }
    QToolTip::hideText();
}

void TestFMain::noHintsOnOtherControls()
{
    Program program;
    // The labels, both fields and the six dialog buttons; the loop below adds the 32 cells. One
    // Program serves them all, so the checks name the widget in their message, there being no row
    // tag to tell which one failed.
    QList<QWidget*> controls{FMain->Label1,  FMain->CEdDec,  FMain->Label2,  FMain->EdHex,
                             FMain->Button2, FMain->Button3, FMain->Button4, FMain->Button5,
                             FMain->Button6, FMain->Button7};
    for (Edit* cell : FMain->Ed)
        controls << cell;
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    for (QWidget* widget : controls) {
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
        QVERIFY2(!hintInEffect(*widget), qPrintable(widget->objectName()));
        const QPoint centre = widget->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &help);
        QCoreApplication::processEvents();
        QVERIFY2(!QToolTip::isVisible(), qPrintable(widget->objectName()));
    }
}

void TestFMain::tabOrder()
{
    Program program;
    QCOMPARE(QApplication::focusWidget(), FMain->CEdDec);
    // Lists where the focus goes after each press, starting from CEdDec. The list ends with
    // CEdDec, so the eighth Tab also proves that the chain closes and that nothing else is in it.
    const QList<QWidget*> order{FMain->EdHex,   FMain->Button7, FMain->Button6, FMain->Button5,
                                FMain->Button4, FMain->Button3, FMain->Button2, FMain->CEdDec};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // Only the Tab bit is tested for the cells, whatever else their policy allows. The speed
    // buttons must have no focus policy at all, so clicking one leaves the focus in the field
    // where the user was typing.
    for (const Edit* cell : FMain->Ed)
        QVERIFY(!(cell->focusPolicy() & Qt::TabFocus));
    for (const SpeedButton* button : FMain->findChildren<SpeedButton*>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void TestFMain::cellClicks()
{
    Program program;
    QSignalSpy changes(FMain->CEdDec, &CalcEdit::changed);
    QTest::mouseClick(FMain->Ed[31], Qt::LeftButton);
    // 2147483648 is 2^31, the top bit, which would show as a negative number if the value were
    // treated as signed anywhere on the way.
    QCOMPARE(shownViews(), viewsOf(2147483648u));
    QCOMPARE(FMain->Ed[31]->text(), "1");
    QCOMPARE(FMain->Register.Dword, 2147483648u);
    // One click, one signal, although the field, EdHex, the cell and the register have all been
    // updated.
    QCOMPARE(changes.count(), 1);

    QTest::mouseClick(FMain->Ed[31], Qt::LeftButton);
    QCOMPARE(shownViews(), viewsOf(0));
    QCOMPARE(FMain->Register.Dword, 0u);
    QCOMPARE(changes.count(), 2);

    // Each cell shows and inverts its own bit.
    QTest::mouseClick(FMain->Ed[8], Qt::LeftButton);
    QTest::mouseClick(FMain->Ed[23], Qt::LeftButton);
    // Bit 8 is 0x00000100 and bit 23 is 0x00800000. They lie in lanes 1 and 2, so a cell wired to
    // the wrong bit or byte gives another sum.
    QCOMPARE(shownViews(), viewsOf(0x00800100));
}

void TestFMain::cellDoubleClickInvertsOnce()
{
    Program program;
    QSignalSpy changes(FMain->CEdDec, &CalcEdit::changed);
    // Two inversions would bring the value back to 0 with two signals; the cell must react once to
    // the whole double click. Speed buttons differ, see speedButtonDoubleClickRunsTwice().
    doubleClick(FMain->Ed[31]);
    QCOMPARE(shownViews(), viewsOf(2147483648u));
    QCOMPARE(changes.count(), 1);
}

// A real click on each tool; the start values have bits in the neighbouring lanes, so that a
// tool that reaches outside its lane shows.
void TestFMain::tools_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::uint32_t>("start");
    QTest::addColumn<std::uint32_t>("expected");
    // The number of CalcEdit::changed signals one click must cause. It is 0 where the value stays
    // the same, and 2 for a rotation that carries a set bit round the end; the other rows expect
    // 1.
    QTest::addColumn<int>("changes");

    QSet<QString> named;
    const auto row = [&named](const char* button, std::uint32_t start, std::uint32_t expected,
                              int changes) {
        // The start value is part of the tag because a button may have several rows: "SBRotl32b
        // 80000000" and "SBRotl32b 40000001".
        QTest::addRow("%s %08X", button, start)
            << QString::fromLatin1(button) << start << expected << changes;
        named << QString::fromLatin1(button);
    };
    row("SBSet32b_0", 0x12345678, 0x00000000, 1);
    row("SBSet32b_0", 0x00000000, 0x00000000, 0);
    row("SBSet32b_1", 0x00000000, 0xFFFFFFFF, 1);
    row("SBSet32b_1", 0xFFFFFFFF, 0xFFFFFFFF, 0);
    row("SpeedButton4", 0x12345678, 0x56781234, 1);
    // Bit 31 comes round to bit 0, hence 2 signals. In the next row bit 31 is clear, so nothing
    // wraps and there is 1.
    row("SBRotl32b", 0x80000000, 0x00000001, 2);
    row("SBRotl32b", 0x40000001, 0x80000002, 1);
    row("SBRotr32b", 0x00000001, 0x80000000, 2);
    row("SBRotr32b", 0x80000002, 0x40000001, 1);
    row("SBShl32b", 0xFFFFFFFF, 0xFFFFFFFE, 1);
    row("SBShl32b", 0x80000000, 0x00000000, 1);
    row("SBShr32b", 0xFFFFFFFF, 0x7FFFFFFF, 1);
    row("SBShr32b", 0x00000001, 0x00000000, 1);

    row("SBSetByte3_0", 0xA5FFFFFF, 0x00FFFFFF, 1);
    row("SBSetByte2_0", 0xFFA5FFFF, 0xFF00FFFF, 1);
    row("SBSetByte1_0", 0xFFFFA5FF, 0xFFFF00FF, 1);
    row("SBSetByte0_0", 0xFFFFFFA5, 0xFFFFFF00, 1);
    // Lane 2 is already zero, so clearing it changes nothing and must stay silent.
    row("SBSetByte2_0", 0x12005678, 0x12005678, 0);

    row("SBSetByte3_1", 0x00345678, 0xFF345678, 1);
    row("SBSetByte2_1", 0x12005678, 0x12FF5678, 1);
    row("SBSetByte1_1", 0x12340078, 0x1234FF78, 1);
    row("SBSetByte0_1", 0x12345600, 0x123456FF, 1);

    // The two hexadecimal digits of the lane change places, here 12 to 21, and the other six
    // digits stay.
    row("SBChgHalfByte3", 0x12345678, 0x21345678, 1);
    row("SBChgHalfByte2", 0x12345678, 0x12435678, 1);
    row("SBChgHalfByte1", 0x12345678, 0x12346578, 1);
    row("SBChgHalfByte0", 0x12345678, 0x12345687, 1);

    // 81 is 10000001: the top bit wraps within the byte and gives 00000011, which is 03. For lane
    // 3 the bit must not fall out of the register, and for the others it must not move into the
    // lane above.
    row("SBRotl3", 0x81000000, 0x03000000, 2);
    row("SBRotl2", 0x00810000, 0x00030000, 2);
    row("SBRotl1", 0x00008100, 0x00000300, 2);
    row("SBRotl0", 0x00000081, 0x00000003, 2);
    row("SBRotl2", 0xFF41FFFF, 0xFF82FFFF, 1);

    // 81 to the right is 11000000, C0: bit 0 of the lane returns as its bit 7.
    row("SBRotr3", 0x81000000, 0xC0000000, 2);
    row("SpeedButton1", 0x00810000, 0x00C00000, 2);
    row("SpeedButton2", 0x00008100, 0x0000C000, 2);
    row("SpeedButton3", 0x00000081, 0x000000C0, 2);
    row("SpeedButton3", 0x00000001, 0x00000080, 2);
    row("SpeedButton2", 0xFFFF81FF, 0xFFFFC0FF, 2);

    row("SBShl3", 0x81000000, 0x02000000, 1);
    row("SBShl2", 0x00810000, 0x00020000, 1);
    row("SBShl1", 0x00008100, 0x00000200, 1);
    row("SBShl0", 0x00000081, 0x00000002, 1);
    // With its neighbours full of ones, lane 1 must still take in a zero at the right. 81 loses
    // its top bit and becomes 02, not 03.
    row("SBShl1", 0xFFFF81FF, 0xFFFF02FF, 1);

    row("SBShr3", 0x81000000, 0x40000000, 1);
    row("SBShr2", 0x00810000, 0x00400000, 1);
    row("SBShr1", 0x00008100, 0x00004000, 1);
    row("SBShr0", 0x00000081, 0x00000040, 1);
    // Lane 2 ends in a one, which a shift of the whole register would bring into bit 15. Within
    // the byte a zero enters, so 81 becomes 40 and not C0.
    row("SBShr1", 0xFFFF81FF, 0xFFFF40FF, 1);
    // The copy buttons leave the value alone; copyButtons checks them.
    QList<Tool> changing = everyTool();
    changing.removeOne(Tool::Copy);
    verifyRowsFor(named, changing);
}

void TestFMain::tools()
{
    QFETCH(QString, button);
    QFETCH(std::uint32_t, start);
    QFETCH(std::uint32_t, expected);
    QFETCH(int, changes);
    Program program;
    setMainValue(start);
    // Checks the start first, so that a failure in setting the value is not put down to the tool.
    QCOMPARE(shownViews(), viewsOf(start));
    QSignalSpy spy(FMain->CEdDec, &CalcEdit::changed);

    SpeedButton* tool = speedButton(button);
    QVERIFY(tool);
    QTest::mouseClick(tool, Qt::LeftButton);

    QCOMPARE(shownViews(), viewsOf(expected));
    // The register is compared apart from the views, since it is what the next operation works on.
    QCOMPARE(FMain->Register.Dword, expected);
    QCOMPARE(spy.count(), changes);
}

// Runs the second tool on what the first one left, where tools() always starts from a value set
// through the field. The shift brings a zero into bit 31, so 2^32 - 1 becomes 2^31 - 1.
void TestFMain::allOnesThenShiftRight()
{
    Program program;
    QTest::mouseClick(test::toolBarButton(Tool::Set1), Qt::LeftButton);
    QCOMPARE(shownViews(), viewsOf(4294967295u));
    QTest::mouseClick(test::toolBarButton(Tool::Shr), Qt::LeftButton);
    QCOMPARE(shownViews(), viewsOf(2147483647u));
    QCOMPARE(FMain->EdHex->text(), "7FFFFFFF");
}

void TestFMain::speedButtonDoubleClickRunsTwice()
{
    Program program;
    setMainValue(0x00000101);
    QSignalSpy changes(FMain->CEdDec, &CalcEdit::changed);
    // Bit 0 moves to bit 1 and then to bit 2, so lane 0 goes from 01 to 04. The set bit 8 in lane
    // 1 must stay, which gives 00000104.
    doubleClick(speedButton("SBShl0"));
    QCOMPARE(shownViews(), viewsOf(0x00000104));
    QCOMPARE(changes.count(), 2);
}

void TestFMain::typingIntoField()
{
    Program program;
    QCOMPARE(QApplication::focusWidget(), FMain->CEdDec);
    // Selects the "0" already in the field so that the typed digits replace it.
    QTest::keyClick(FMain->CEdDec, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(FMain->CEdDec, "256");
    // Compared while the field still has the focus: the views follow the typing and do not wait
    // for the field to be left.
    QCOMPARE(shownViews(), viewsOf(256));
    QCOMPARE(FMain->Ed[8]->text(), "1");
    QCOMPARE(FMain->EdHex->text(), "00000100");

    // Leaving the field keeps the number.
    QTest::keyClick(FMain->CEdDec, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FMain->EdHex);
    QCOMPARE(shownViews(), viewsOf(256));
}

void TestFMain::copyButtons_data()
{
    QTest::addColumn<QString>("text");
    QSet<QString> named;
    const auto row = [&named](const char* name, const QString& text) {
        QTest::newRow(name) << text;
        named << QString::fromLatin1(name);
    };
    // The expected text is the lane's eight binary digits and a trailing space, which is part of
    // what is compared. The main value is 12345678 (hexadecimal), so lane 3 is 12, or 00010010,
    // and SpeedButton8 gives all four lanes from the highest down.
    row("SBCopyMemB3", "00010010 ");
    row("SpeedButton5", "00110100 ");
    row("SpeedButton6", "01010110 ");
    row("SpeedButton7", "01111000 ");
    row("SpeedButton8", "00010010 00110100 01010110 01111000 ");
    verifyRowsFor(named, {Tool::Copy});
}

void TestFMain::copyButtons()
{
    QFETCH(QString, text);
    Program program;
    setMainValue(305419896);
    // Known text in the clipboard beforehand, so a button that copies nothing cannot pass on what
    // an earlier row left there.
    QGuiApplication::clipboard()->setText("before");
    QSignalSpy changes(FMain->CEdDec, &CalcEdit::changed);

    QTest::mouseClick(speedButton(QString::fromLatin1(QTest::currentDataTag())), Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(shownViews(), viewsOf(305419896));
    QCOMPARE(changes.count(), 0);
}

void TestFMain::busyClipboard()
{
    Program program;
    // Collects the error messages that the program reports while it lives, so the test can compare
    // them.
    test::Feedback feedback;
    setMainValue(305419896);
    QGuiApplication::clipboard()->setText("before");
    // Tries the tool bar's copy and a lane's copy, as both must cope with a clipboard that will
    // not open: one message each, the old text kept and the value untouched.
    systemClipboard().setBusy(true);
    QTest::mouseClick(test::toolBarButton(Tool::Copy), Qt::LeftButton);
    QTest::mouseClick(speedButton("SBCopyMemB3"), Qt::LeftButton);
    systemClipboard().setBusy(false);

    QCOMPARE(feedback.errors, QStringList({"Cannot open clipboard.", "Cannot open clipboard."}));
    QCOMPARE(QGuiApplication::clipboard()->text(), "before");
    QCOMPARE(shownViews(), viewsOf(305419896));

    // The program goes on: the next copy works.
    QTest::mouseClick(test::toolBarButton(Tool::Copy), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), "00010010 00110100 01010110 01111000 ");
    // Still the two messages from before, so the successful copy reported nothing.
    QCOMPARE(feedback.errors.size(), 2);
}

// Each dialog button stores the lane in the editor's tag and shows it modally; however the editor
// closes, the main window still shows its register.
void TestFMain::dialogButtons_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<std::uint32_t>("afterZeroEntered");

    // `loaded` is the lane in decimal as the editor must show it on opening: 78 is 120 and 5678 is
    // 22136. `afterZeroEntered` is the main value with that lane cleared. FByte serves four
    // buttons and FWord two, told apart by the tag.
    const auto row = [](const char* name, const QString& editor, int tag, const QString& caption,
                        const QString& loaded, std::uint32_t afterZeroEntered) {
        QTest::newRow(name) << editor << tag << caption << loaded << afterZeroEntered;
    };
    // The main value is 12345678 (hexadecimal) throughout.
    row("Button2", "FByte", 0, "Байт 0", "120", 0x12345600u);
    row("Button3", "FByte", 1, "Байт 1", "86", 0x12340078u);
    row("Button4", "FByte", 2, "Байт 2", "52", 0x12005678u);
    row("Button5", "FByte", 3, "Байт 3", "18", 0x00345678u);
    row("Button6", "FWord", 0, "Слово 0", "22136", 0x12340000u);
    row("Button7", "FWord", 1, "Слово 1", "4660", 0x00005678u);
}

void TestFMain::dialogButtons()
{
    QFETCH(QString, editor);
    QFETCH(int, tag);
    QFETCH(QString, caption);
    QFETCH(QString, loaded);
    QFETCH(std::uint32_t, afterZeroEntered);
    Program program;
    setMainValue(0x12345678);
    // The cast gives both arms of the conditional the editors' common base type, through which the
    // rest of the test works.
    TFLaneEditor* dialog = editor == "FByte" ? static_cast<TFLaneEditor*>(FByte) : FWord;
    QWidget* button = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(button);

    // Shows afterwards that the lambda ran at all; without it the checks inside could be skipped
    // unnoticed.
    bool shown = false;
    // Set up before the click because the editor is modal: the click does not return until the
    // editor is closed, so the lambda has to do the checks and close it.
    whileShown(*dialog, [&] {
        shown = true;
        QCOMPARE(Form::focusedForm(), dialog);
        QCOMPARE(dialog->tag(), tag);
        QCOMPARE(dialog->caption(), caption);
        QCOMPARE(dialog->CEdDec->text(), loaded);
        // An edit that is abandoned leaves the main value alone.
        QTest::mouseClick(dialog->Ed[0], Qt::LeftButton);
        dialog->closeForm();
    });
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(shown);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Form::focusedForm(), FMain);
    QCOMPARE(shownViews(), viewsOf(0x12345678));
    QCOMPARE(FMain->Register.Dword, 0x12345678u);
    // Closing leaves the tag as it was; the button stores it again at the next opening.
    QCOMPARE(dialog->tag(), tag);

    // Confirmed with "Ввести", the lane is written and the main window follows at once.
    whileShown(*dialog, [&] {
        // Zero differs from every lane of 12345678, so a confirmed edit must show. For Button4 the
        // result is 12005678: lane 2 is cleared and its neighbours are kept.
        dialog->CEdDec->setValue(0);
        QTest::mouseClick(dialog->BBOk, Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(shownViews(), viewsOf(afterZeroEntered));
    QCOMPARE(FMain->Register.Dword, afterZeroEntered);
}

void TestFMain::aboutBox()
{
    Program program;
    // A value with bits in all four lanes, so that a reset or a change caused by opening the box
    // would be seen.
    setMainValue(0xA5A5A5A5);
    bool shown = false;
    // As in dialogButtons(), the lambda is in place before the click and closes the box, which
    // lets the click return.
    whileShown(*FAbout, [&] {
        shown = true;
        QCOMPARE(Form::focusedForm(), FAbout);
        FAbout->closeForm();
    });
    QTest::mouseClick(FMain->SBAbout, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(!FAbout->isVisible());
    QCOMPARE(Form::focusedForm(), FMain);
    QCOMPARE(shownViews(), viewsOf(0xA5A5A5A5));
    QCOMPARE(FMain->Register.Dword, 0xA5A5A5A5u);
}

// The .moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header, and the generated code needs that definition in view.
TAVREL_TEST_MAIN(TestFMain)
#include "test_fmain.moc"
