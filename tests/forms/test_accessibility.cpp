// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology reads: every control of every window has a name; the bit cells say
// which bit they show and its value; the tool buttons say what their hints say and what they work
// on, and the copy buttons what they copy, though those show no tooltip. And what it can do: each
// action answers at once and then clicks as the mouse does, never behind a modal window.

#include "access/announcement.h"
#include "forms/tools.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"
#include "platform/edit.h"
#include "platform/hints.h"
#include "platform/url_label.h"

#include "support/program.h"
#include "support/test_app.h"
#include "support/url_catcher.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace tavrel;

namespace {

// A widget without an accessible interface gives an empty string, the same as one without a name,
// so a check for a non-empty name catches both.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The search goes down through nested children by object name. A missing control ends the run
// through qFatal() instead of returning null, so callers cast and dereference the result
// unchecked.
QWidget* control(QWidget* window, const QString& name)
{
    auto* widget = window->findChild<QWidget*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// A name other than the first three gives FWord. The tests call this after constructing their
// test::Program, since the form pointers are read anew at each call.
Form* form(const QString& name)
{
    return name == "FMain"    ? static_cast<Form*>(FMain)
           : name == "FAbout" ? static_cast<Form*>(FAbout)
           : name == "FByte"  ? static_cast<Form*>(FByte)
                              : static_cast<Form*>(FWord);
}

// Does not return null: without an interface the run ends here with the object's name, so callers
// may chain calls on the result.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

// An object without an action interface gives an empty list, so a comparison with the expected
// actions fails with a message instead of a crash.
QStringList actionsOf(QObject* object)
{
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// What a screen reader does: invoke an action, which must answer at once.
void invoke(QObject* object, const QString& action)
{
    // The object must have an action interface, as it is used unchecked. The call returns when the
    // action has answered; callers then check that the effect has not happened yet and wait for it
    // with the QTRY macros.
    accessible(object)->actionInterface()->doAction(action);
}

// The children of a window's accessible node, by object name.
QStringList childNames(QObject* window)
{
    // These come in the order the accessible node gives them, which is the order a screen reader
    // walks, and need not be the order in which the widgets were created.
    QStringList names;
    QAccessibleInterface* node = accessible(window);
    for (int i = 0; i < node->childCount(); ++i)
        names << node->child(i)->object()->objectName();
    return names;
}

// The columns of `widget` where its text leaves ink: what it paints against what it paints with
// no text at all.
QList<bool> inkColumns(QWidget* widget, const std::function<void(const QString&)>& setText,
                       const QString& text)
{
    // The blank picture is taken first and the text is set last, so the widget still holds `text`
    // when this returns. The test of the character rectangles relies on that.
    setText(QString());
    const QImage blank = widget->grab().toImage();
    setText(text);
    const QImage inked = widget->grab().toImage();
    // The result has one entry per logical pixel, while the image is scanned in device pixels. At
    // a ratio of 2, image columns 6 and 7 both mark entry 3. Character rectangles are in logical
    // pixels as well, so the two can be compared.
    QList<bool> columns(widget->width(), false);
    const qreal ratio = inked.devicePixelRatio();
    for (int x = 0; x < inked.width(); ++x) {
        for (int y = 0; y < inked.height(); ++y) {
            // One differing pixel is enough to mark its column. Frame and background are the same
            // in both pictures and cancel out.
            if (inked.pixel(x, y) != blank.pixel(x, y))
                columns[int(x / ratio)] = true;
        }
    }
    return columns;
}

bool anyInk(const QList<bool>& columns, int from, int to)
{
    // Both ends are inclusive and clamped to the list. A range that lies outside it, such as 0 to
    // -2, runs no iteration and counts as having no ink, so callers may pass bounds past the
    // widget's edges.
    for (int x = std::max(from, 0); x <= std::min(to, int(columns.size()) - 1); ++x) {
        if (columns[x])
            return true;
    }
    return false;
}

} // namespace

// Each test constructs its own test::Program on the stack and reaches the windows through the
// global form pointers, so no test depends on values or open windows left by another.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void cellsSayTheirBitAndValue_data();
    void cellsSayTheirBitAndValue();
    void buttonsSayTheirHints_data();
    void buttonsSayTheirHints();
    void copyButtonsSayWhatTheyCopyButShowNoTooltip_data();
    void copyButtonsSayWhatTheyCopyButShowNoTooltip();
    void windowsAreFramesAndDialogsNamedByCaption_data();
    void windowsAreFramesAndDialogsNamedByCaption();
    void cellsAreCheckBoxesInScreenOrder_data();
    void cellsAreCheckBoxesInScreenOrder();
    void buttonNamesAreUniqueInEachWindow_data();
    void buttonNamesAreUniqueInEachWindow();
    void toggleClicksTheCellAndLeavesTheFocus();
    void pressRunsTheButtonsClick_data();
    void pressRunsTheButtonsClick();
    void windowOpensAfterThePressIsAnswered_data();
    void windowOpensAfterThePressIsAnswered();
    void nothingBehindAModalWindowCanBePressed();
    void calculatorHangsUnderItsButtonWhileOpen();
    void linkIsALinkThatAPressFollows();
    void fieldsGiveTheirWholeText_data();
    void fieldsGiveTheirWholeText();
    void charactersStandWhereTheyArePainted_data();
    void charactersStandWhereTheyArePainted();
    void fieldsTakeWritesByTheirOwnRules_data();
    void fieldsTakeWritesByTheirOwnRules();
    void announcementsAreHiddenNotificationsOfTheirWindow();
    void calculatorSaysItsDisplay();
};

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"FMain", "FAbout", "FByte", "FWord"})
        QTest::newRow(window) << window;
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(QString, window);
    test::Program program;
    QWidget* form = window == "FMain"    ? static_cast<QWidget*>(FMain)
                    : window == "FAbout" ? static_cast<QWidget*>(FAbout)
                    : window == "FByte"  ? static_cast<QWidget*>(FByte)
                                         : static_cast<QWidget*>(FWord);
    QVERIFY(!spokenName(form).isEmpty());
    // The search is recursive and takes in widgets nested inside composite controls, so those need
    // a spoken name too.
    const auto controls = form->findChildren<QWidget*>();
    // Guards the loop below: with few or no controls found, it would pass without having checked
    // much.
    QVERIFY(controls.size() > 5);
    for (QWidget* widget : controls) {
        if (widget->isWindow())
            continue; // a popup of its own, not a control of this window
        QVERIFY2(!spokenName(widget).isEmpty(), qPrintable(widget->objectName()));
    }
}

// `named0` is expected while the bit is 0 and `named1` after it has been inverted. The two are
// equal in each row, since the name tells the bit's place and stays put while the value changes;
// the value itself is read in cellsAreCheckBoxesInScreenOrder().
void TestAccessibility::cellsSayTheirBitAndValue_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("named0");
    QTest::addColumn<QString>("named1");

    const auto row = [](const char* name, const QString& window, const QString& cell,
                        const QString& named0, const QString& named1) {
        QTest::newRow(name) << window << cell << named0 << named1;
    };
    row("main, bit 0", "FMain", "Ed0", "Бит 0, бит 0 байта 0", "Бит 0, бит 0 байта 0");
    row("main, bit 7", "FMain", "Ed7", "Бит 7, бит 7 байта 0", "Бит 7, бит 7 байта 0");
    row("main, bit 31, the most significant", "FMain", "Ed31", "Бит 31, бит 7 байта 3",
        "Бит 31, бит 7 байта 3");
    // The byte is the bit number divided by 8 and the bit within it the remainder: 12 = 1 * 8 + 4,
    // hence bit 4 of byte 1, just as 31 = 3 * 8 + 7 above.
    row("word editor, bit 12", "FWord", "Ed12", "Бит 12, бит 4 байта 1", "Бит 12, бит 4 байта 1");
}

void TestAccessibility::cellsSayTheirBitAndValue()
{
    QFETCH(QString, window);
    QFETCH(QString, cell);
    QFETCH(QString, named0);
    QFETCH(QString, named1);
    test::Program program;
    // Null stands for the main window. The two kinds of window share no type used here that has a
    // Register, so this pointer later picks whose bit to invert.
    TFLaneEditor* editor = window == "FWord" ? static_cast<TFLaneEditor*>(FWord) : nullptr;
    QWidget* form = editor ? static_cast<QWidget*>(editor) : FMain;
    auto* edit = static_cast<Edit*>(control(form, cell));
    // The bit number is taken from the object name: "Ed12" without its first two characters is 12.
    // The cell and the inverted bit therefore cannot drift apart in a row.
    const int bit = cell.mid(2).toInt();

    QCOMPARE(spokenName(edit), named0);
    if (editor)
        editor->Register.InvertCell(bit);
    else
        FMain->Register.InvertCell(bit);
    QCOMPARE(spokenName(edit), named1);
}

// Where a window has several tools of the same kind, the expected name is the hint, a colon and
// the part worked on, as in "байт 2". The word editor's rows and the word swap expect the bare
// hint.
void TestAccessibility::buttonsSayTheirHints_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");

    const auto row = [](const char* tag, const QString& window, const QString& button,
                        const QString& name) { QTest::newRow(tag) << window << button << name; };
    row("fill with 0", "FMain", "SBSetByte2_0", "Установить всё в 0: байт 2");
    row("fill with 1", "FMain", "SBSet32b_1", "Установить всё в 1: всё число");
    row("swap nibbles", "FMain", "SBChgHalfByte1", "Обменять тетрады байта местами: байт 1");
    row("swap words", "FMain", "SpeedButton4", hints::swapWords);
    row("rotate left", "FMain", "SBRotl32b", "Циклический сдвиг на один бит влево: всё число");
    row("rotate right", "FMain", "SpeedButton1", "Циклический сдвиг на один бит вправо: байт 2");
    row("shift left", "FMain", "SBShl0", "Логический сдвиг на один бит влево: байт 0");
    row("shift right", "FMain", "SBShr3", "Логический сдвиг на один бит вправо: байт 3");
    row("word editor, fill with 1", "FWord", "SBSetByte0_1", hints::set1);
    row("about", "FMain", "SBAbout", "О программе");
    row("word editor, swap bytes", "FWord", "SBChgHalfByte0", hints::swapBytes);
    row("dialog button", "FMain", "Button5", "Байт 3");
    row("editor push button", "FByte", "BBOk", "Ввести");
}

void TestAccessibility::buttonsSayTheirHints()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, name);
    test::Program program;
    QWidget* form = window == "FMain"   ? static_cast<QWidget*>(FMain)
                    : window == "FByte" ? static_cast<QWidget*>(FByte)
                                        : static_cast<QWidget*>(FWord);
    QCOMPARE(spokenName(control(form, button)), name);
}

// The last column tells whether a tooltip is in effect. The main window's copy buttons expect none
// and the editors' expect one, while a spoken name is expected in both cases.
void TestAccessibility::copyButtonsSayWhatTheyCopyButShowNoTooltip_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hintShown");

    const auto row = [](const char* tag, const QString& window, const QString& button,
                        const QString& name, bool hintShown) {
        QTest::newRow(tag) << window << button << name << hintShown;
    };
    row("byte 3", "FMain", "SBCopyMemB3", spoken::copyByte(3), false);
    row("byte 2", "FMain", "SpeedButton5", spoken::copyByte(2), false);
    row("byte 1", "FMain", "SpeedButton6", spoken::copyByte(1), false);
    row("byte 0", "FMain", "SpeedButton7", spoken::copyByte(0), false);
    row("whole value", "FMain", "SpeedButton8", spoken::copyValue, false);
    row("byte editor", "FByte", "SBCopyMemB3", spoken::copyOneByte, true);
    row("word editor", "FWord", "SBCopyMemB3", spoken::copyWord, true);
}

void TestAccessibility::copyButtonsSayWhatTheyCopyButShowNoTooltip()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(bool, hintShown);
    test::Program program;
    QWidget* form = window == "FMain"   ? static_cast<QWidget*>(FMain)
                    : window == "FByte" ? static_cast<QWidget*>(FByte)
                                        : static_cast<QWidget*>(FWord);
    QWidget* copy = control(form, button);
    QCOMPARE(spokenName(copy), name);
    // The tooltip must be absent in effect and also empty as text. As the name was already found
    // above, it cannot depend on the tooltip being there.
    QCOMPARE(hintInEffect(*copy), hintShown);
    QCOMPARE(copy->toolTip().isEmpty(), !hintShown);
}

void TestAccessibility::windowsAreFramesAndDialogsNamedByCaption_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << "FMain" << int(QAccessible::Window) << "Converter Tavrel 1.0";
    QTest::newRow("byte editor") << "FByte" << int(QAccessible::Dialog) << "FByte";
    QTest::newRow("word editor") << "FWord" << int(QAccessible::Dialog) << "FWord";
    QTest::newRow("About box") << "FAbout" << int(QAccessible::Dialog) << "О программе";
}

void TestAccessibility::windowsAreFramesAndDialogsNamedByCaption()
{
    QFETCH(QString, window);
    QFETCH(int, role);
    QFETCH(QString, name);
    test::Program program;
    QAccessibleInterface* node = accessible(form(window));
    QCOMPARE(int(node->role()), role);
    QCOMPARE(node->text(QAccessible::Name), name);
    // Nothing has been opened modally yet, so the dialogs must not claim to be modal.
    // windowOpensAfterThePressIsAnswered() checks the opposite once a dialog runs.
    QVERIFY(!node->state().modal);
}

void TestAccessibility::cellsAreCheckBoxesInScreenOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("cells");
    QTest::newRow("main window") << "FMain" << 32;
    QTest::newRow("byte editor") << "FByte" << 8;
    QTest::newRow("word editor") << "FWord" << 16;
}

void TestAccessibility::cellsAreCheckBoxesInScreenOrder()
{
    QFETCH(QString, window);
    QFETCH(int, cells);
    test::Program program;
    // Cells are expected from the most significant bit down, the way a number is written: for the
    // byte editor, Ed7 first and Ed0 last.
    QStringList expected;
    for (int bit = cells - 1; bit >= 0; --bit)
        expected << QStringLiteral("Ed%1").arg(bit);
    QStringList listed;
    for (const QString& name : childNames(form(window))) {
        // The hexadecimal field's name also begins with "Ed" and would otherwise be counted as a
        // cell.
        if (name.startsWith("Ed") && name != "EdHex")
            listed << name;
    }
    QCOMPARE(listed, expected);

    // Every listed child leads back to the window.
    QAccessibleInterface* node = accessible(form(window));
    // child() and indexOfChild() must be inverse to each other; a client that goes from a child up
    // to the window and on to its sibling depends on the index it gets back.
    for (int i = 0; i < node->childCount(); ++i)
        QCOMPARE(node->indexOfChild(node->child(i)), i);

    // The front of the list is the highest bit: Ed31, Ed7 or Ed15, depending on the window.
    QWidget* top = control(form(window), expected.front());
    QAccessibleInterface* cell = accessible(top);
    QCOMPARE(cell->role(), QAccessible::CheckBox);
    QVERIFY(cell->state().checkable);
    QVERIFY(!cell->state().checked);
    QCOMPARE(cell->text(QAccessible::Value), "0");
    // The lists are compared in order, so toggling must come first and pressing second.
    QCOMPARE(actionsOf(top), (QStringList{QAccessibleActionInterface::toggleAction(),
                                          QAccessibleActionInterface::pressAction()}));
    // `cell` was obtained before this change and is not queried again, so its state and value must
    // follow the cell's text rather than a copy taken earlier.
    static_cast<Edit*>(top)->setEditText("1");
    QVERIFY(cell->state().checked);
    QCOMPARE(cell->text(QAccessible::Value), "1");
}

void TestAccessibility::buttonNamesAreUniqueInEachWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("buttons");
    // Besides its tools, each window has the decimal field's drop-down button; the main window
    // the six buttons that open the editors and the About button, each editor "Ввести" and
    // "Закрыть".
    constexpr int dropDown = 1;
    QTest::newRow("main window") << "FMain" << mainToolCount + 6 + 1 + dropDown;
    QTest::newRow("byte editor") << "FByte" << editorToolCount + 2 + dropDown;
    QTest::newRow("word editor") << "FWord" << editorToolCount + 2 + dropDown;
}

void TestAccessibility::buttonNamesAreUniqueInEachWindow()
{
    QFETCH(QString, window);
    QFETCH(int, buttons);
    test::Program program;
    QStringList names;
    // The search also reaches buttons inside child windows, which is why each button's own window
    // is compared below.
    for (QAbstractButton* button : form(window)->findChildren<QAbstractButton*>()) {
        if (button->window() != form(window))
            continue; // a key of the calculator, a window of its own
        QCOMPARE(accessible(button)->role(), QAccessible::Button);
        QVERIFY2(actionsOf(button).contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(button->objectName()));
        names << spokenName(button);
    }
    // Checked before uniqueness, because an empty or short list could have no repeats and still
    // miss buttons. A tool added to a window has to be reflected in the expected count.
    QCOMPARE(names.size(), buttons);
    QStringList repeated;
    // A name that occurs twice is added twice, so the failure message lists each occurrence. The
    // quadratic search does not matter for lists this short.
    for (const QString& name : names) {
        if (names.count(name) > 1)
            repeated << name;
    }
    QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(" | ")));
}

void TestAccessibility::toggleClicksTheCellAndLeavesTheFocus()
{
    test::Program program;
    // This spy counts changes of the decimal field, to show that one toggle reaches it as one
    // change and not as several.
    QSignalSpy changes(FMain->CEdDec, &CalcEdit::changed);
    QSignalSpy clicks(FMain->Ed[31], &Edit::clicked);
    // A precondition: without the focus here at the start, finding it here after the toggle would
    // prove nothing.
    QVERIFY(FMain->CEdDec->hasFocus());

    invoke(FMain->Ed[31], QAccessibleActionInterface::toggleAction());
    QCOMPARE(clicks.count(), 0); // the click comes after the answer
    // Runs the event loop until the deferred click has arrived, or fails on timeout. Bit 31 alone
    // is 80000000 in hexadecimal and 2147483648 in decimal, as checked below.
    QTRY_COMPARE(FMain->EdHex->text(), "80000000");
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(FMain->CEdDec->text(), "2147483648");
    QVERIFY(accessible(FMain->Ed[31])->state().checked);
    QVERIFY(FMain->CEdDec->hasFocus());

    // The second toggle must clear the bit again. The spies are not reset, so their totals go from
    // 1 to 2.
    invoke(FMain->Ed[31], QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(FMain->EdHex->text(), "00000000");
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(changes.count(), 2);
}

void TestAccessibility::pressRunsTheButtonsClick_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<quint32>("before");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("changes");

    const auto row = [](const char* name, const QString& window, const QString& button,
                        quint32 before, const QString& hex, int changes) {
        QTest::newRow(name) << window << button << before << hex << changes;
    };
    // Byte 2 covers bits 16 to 23, so filling it with ones gives 00FF0000.
    row("fill byte 2 with 1", "FMain", "SBSetByte2_1", 0u, "00FF0000", 1);
    // Value 1 has bit 0 of byte 0 set. Rotating that byte right by one carries the bit round to
    // bit 7, giving 80 in the lowest byte; the decimal field is expected to report two changes on
    // the way.
    row("rotate a wrapping bit: two changes", "FMain", "SpeedButton3", 1u, "00000080", 2);
    // The click still happens, but the value stays as it is, so no change may be reported.
    row("fill with 0 what is 0: no change", "FMain", "SBSet32b_0", 0u, "00000000", 0);
    // 0x41 is 0100 0001; shifted left by one it becomes 1000 0010, which is 82. No bit falls off
    // the top.
    row("byte editor, shift left", "FByte", "SBShl0", 0x41u, "82", 1);
}

void TestAccessibility::pressRunsTheButtonsClick()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(quint32, before);
    QFETCH(QString, hex);
    QFETCH(int, changes);
    test::Program program;
    // Null stands for the main window; the decimal and hexadecimal fields below are chosen by it.
    auto* editor = window == "FByte" ? static_cast<TFLaneEditor*>(FByte) : nullptr;
    Form* owner = form(window);
    CalcEdit* field = editor ? editor->CEdDec : FMain->CEdDec;
    Edit* hexField = editor ? editor->EdHex : FMain->EdHex;
    // Set before the spy on the field is created, so that this change is not counted among those
    // the press causes.
    field->setValue(before);
    if (editor) // shown, as the editor's buttons are only pressed then
        editor->show();
    QSignalSpy fieldChanges(field, &CalcEdit::changed);
    auto* target = static_cast<QAbstractButton*>(control(owner, button));
    QSignalSpy clicks(target, &QAbstractButton::clicked);

    invoke(target, QAccessibleActionInterface::pressAction());
    // Still zero right after the action has returned: the click must not run inside the call, or a
    // screen reader would wait for whatever the click does.
    QCOMPARE(clicks.count(), 0);
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(hexField->text(), hex);
    QCOMPARE(fieldChanges.count(), changes);
}

void TestAccessibility::windowOpensAfterThePressIsAnswered_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");

    const auto row = [](const char* name, const QString& button, const QString& window) {
        QTest::newRow(name) << button << window;
    };
    row("About box", "SBAbout", "FAbout");
    row("byte editor", "Button5", "FByte");
    row("word editor", "Button6", "FWord");
}

void TestAccessibility::windowOpensAfterThePressIsAnswered()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    test::Program program;
    Form* dialog = form(window);
    // Both flags are filled in by the handler below while the dialog is open, because by the time
    // the test goes on, the dialog has closed and can no longer be asked.
    bool shown = false;
    bool modal = false;
    // Closed as soon as it is shown, so that its modal loop ends at once.
    const auto connection = connect(dialog, &Form::activated, dialog, [&] {
        shown = dialog->isVisible();
        modal = accessible(dialog)->state().modal;
        dialog->closeForm();
    });

    invoke(control(FMain, button), QAccessibleActionInterface::pressAction());
    // The press has returned and the dialog has not opened. Had the modal loop been run inside the
    // action, the call would have come back after the dialog closed, with `shown` already true.
    QVERIFY(!shown);
    QTRY_VERIFY(shown);
    QVERIFY(modal);
    // The handler refers to local variables of this test, so the connection must not outlive them.
    disconnect(connection);
    QVERIFY(!dialog->isVisible());
}

void TestAccessibility::nothingBehindAModalWindowCanBePressed()
{
    test::Program program;
    bool inside = false;
    const auto connection = connect(FByte, &Form::activated, FByte, [&] {
        inside = true;
        // Three presses are made while the byte editor is modal: two on the main window behind it,
        // which must do nothing, and one on the editor's own tool, which must work. The third
        // shows that presses are delivered at all in this state.
        invoke(test::toolBarButton(Tool::Set1), QAccessibleActionInterface::pressAction());
        invoke(FMain->Ed[0], QAccessibleActionInterface::toggleAction());
        invoke(FByte->toolButtons[1], QAccessibleActionInterface::pressAction());
        // After the presses above have had their turn.
        QTimer::singleShot(0, FByte, [] { FByte->closeForm(); });
    });
    invoke(FMain->Button2, QAccessibleActionInterface::pressAction());
    // Two waits, in this order: the editor is also invisible before it opens, so waiting for it to
    // be hidden would succeed too early without first knowing that the handler has run.
    QTRY_VERIFY(inside);
    QTRY_VERIFY(!FByte->isVisible());
    disconnect(connection);
    // Checked after the modal window has closed, so a press that was held back and carried out on
    // closing would show up here as well.
    QCOMPARE(FMain->EdHex->text(), "00000000");
    QCOMPARE(FByte->EdHex->text(), "FF"); // the editor's own tool did work

    // Out of the modal window's shadow the same press works.
    invoke(test::toolBarButton(Tool::Set1), QAccessibleActionInterface::pressAction());
    // The counterpart of the refused press: the same button and the same action now fill all 32
    // bits. The zero above therefore comes from the modal window and not from a button that does
    // not react.
    QTRY_COMPARE(FMain->EdHex->text(), "FFFFFFFF");
}

void TestAccessibility::calculatorHangsUnderItsButtonWhileOpen()
{
    test::Program program;
    // A number that can be recognised later: the calculator's display must start with it.
    FMain->CEdDec->setValue(12);
    QToolButton* drop = FMain->CEdDec->dropDownButton();
    QAccessibleInterface* button = accessible(drop);
    QCOMPARE(button->text(QAccessible::Name), "Калькулятор");
    // Closed, the button has no child but already says that it can be expanded.
    QCOMPARE(button->childCount(), 0);
    QVERIFY(button->state().expandable);
    QVERIFY(!button->state().expanded);

    invoke(drop, QAccessibleActionInterface::pressAction());
    // The calculator pointer is tested before it is used, as it may still be null while the press
    // has not been carried out.
    QTRY_VERIFY(FMain->CEdDec->calculator() && FMain->CEdDec->calculator()->isVisible());
    QVERIFY(button->state().expanded);
    QCOMPARE(button->childCount(), 1);
    QAccessibleInterface* calculator = button->child(0);
    // The calculator is a window of its own, yet for assistive technology it belongs to the button
    // that opened it. The link is checked both ways: from the button to its child here, and back
    // to the parent and index below.
    QCOMPARE(calculator->object(), FMain->CEdDec->calculator());
    QCOMPARE(calculator->role(), QAccessible::Dialog);
    QCOMPARE(calculator->text(QAccessible::Name), "Калькулятор");
    QVERIFY(calculator->state().focused); // the keys go to it
    QCOMPARE(calculator->parent()->object(), drop);
    QCOMPARE(button->indexOfChild(calculator), 0);

    QStringList keys;
    // Found during the walk below instead of by position, so the order of the keys may change. All
    // three are checked for null before use.
    QAccessibleInterface* display = nullptr;
    QAccessibleInterface* seven = nullptr;
    QAccessibleInterface* equals = nullptr;
    for (int i = 0; i < calculator->childCount(); ++i) {
        QAccessibleInterface* child = calculator->child(i);
        // The display is the one child that is not a button. Anything else must have the button
        // role and offer pressing as its single action.
        if (child->role() == QAccessible::StaticText) {
            display = child;
            continue;
        }
        QCOMPARE(child->role(), QAccessible::Button);
        QCOMPARE(child->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        keys << child->text(QAccessible::Name);
        if (keys.back() == "7")
            seven = child;
        if (keys.back() == "Равно")
            equals = child;
    }
    // Three checks belong together: 22 keys in all, 22 different names among them, and no empty
    // name. A set alone would hide a duplicate, and a count alone an unnamed key.
    QCOMPARE(keys.size(), 22);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 22);
    QVERIFY(!keys.contains(QString()));
    QVERIFY(display && seven && equals);
    QCOMPARE(display->text(QAccessible::Name), "12");

    seven->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The first key after opening starts a new number.
    QTRY_COMPARE(display->text(QAccessible::Name), "7");
    // "Равно" hands the 7 over to the decimal field, whose hexadecimal counterpart then reads
    // 00000007, and closes the calculator.
    equals->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(FMain->EdHex->text(), "00000007");
    QVERIFY(!FMain->CEdDec->calculator()->isVisible());
    // With the calculator hidden, the tree must be back as it was before opening, although the
    // calculator object may still exist.
    QCOMPARE(button->childCount(), 0);
    QVERIFY(!button->state().expanded);
}

void TestAccessibility::linkIsALinkThatAPressFollows()
{
    test::UrlCatcher browser;
    // Links are sent to the catcher by the name of its slot, "open", so the test starts no real
    // browser. Both schemes are taken over, whichever one the label's address uses.
    QDesktopServices::setUrlHandler("http", &browser, "open");
    QDesktopServices::setUrlHandler("https", &browser, "open");
    test::Program program;
    UrlLabel* link = FAbout->acURLLabel1;
    FAbout->show();
    QAccessibleInterface* node = accessible(link);
    QCOMPARE(node->role(), QAccessible::Link);
    QCOMPARE(node->text(QAccessible::Name), link->text());
    QVERIFY(node->state().linked);
    QCOMPARE(actionsOf(link), QStringList{QAccessibleActionInterface::pressAction()});

    invoke(link, QAccessibleActionInterface::pressAction());
    // Nothing has been opened yet when the action returns; the address arrives later, through the
    // event loop.
    QVERIFY(browser.urls.isEmpty());
    QTRY_COMPARE(browser.urls, QList<QUrl>{link->url()});
    // Following the link must not close the About box.
    QVERIFY(FAbout->isVisible());
    FAbout->hide();
    // The catcher is a local object, so the handlers are removed before it is destroyed; a later
    // link would otherwise be sent to an object that is gone.
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
}

void TestAccessibility::fieldsGiveTheirWholeText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");

    const auto row = [](const char* name, const QString& window, const QString& field) {
        QTest::newRow(name) << window << field;
    };
    row("main, decimal", "FMain", "CEdDec");
    row("main, hexadecimal", "FMain", "EdHex");
    row("byte editor, hexadecimal", "FByte", "EdHex");
    row("word editor, decimal", "FWord", "CEdDec");
    row("About box, e-mail address", "FAbout", "Edit1");
}

// One run of attributes over the whole text, at every position: a screen reader builds the line
// from it, and a run shorter than the text cuts the line short.
void TestAccessibility::fieldsGiveTheirWholeText()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    test::Program program;
    // The main window and the word editor get values of several digits, where a run that is too
    // short would show. The byte editor and the About box are read with what they hold at the
    // start, which the check below requires not to be empty.
    FMain->CEdDec->setValue(272613376);
    FWord->CEdDec->setValue(65535);
    auto* edit = static_cast<QLineEdit*>(control(form(window), field));
    const QString shown = edit->text();
    QVERIFY(!shown.isEmpty());

    QAccessibleTextInterface* text = accessible(edit)->textInterface();
    QVERIFY(text);
    const int count = int(shown.size());
    QCOMPARE(text->characterCount(), count);
    QCOMPARE(text->text(0, count), shown);
    // First, middle and last character: 0, 4 and 8 for nine digits. With two characters the last
    // two offsets coincide, which does no harm.
    for (const int offset : {0, count / 2, count - 1}) {
        // Values that no correct answer has, so that outputs left unwritten fail the comparison.
        // The end of a run is exclusive, hence the full count and not the last offset.
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, count);
    }
}

void TestAccessibility::charactersStandWhereTheyArePainted_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, const QString& window, const QString& field, bool focused,
                        const QString& text) {
        QTest::newRow(name) << window << field << focused << text;
    };
    row("main, decimal, grouped and right-aligned", "FMain", "CEdDec", false, "1234567");
    row("main, decimal, at work and right-aligned", "FMain", "CEdDec", true, "1234567");
    row("main, hexadecimal", "FMain", "EdHex", false, "00ABCDEF");
    row("word editor, decimal", "FWord", "CEdDec", false, "65535");
    row("byte editor, hexadecimal", "FByte", "EdHex", false, "A5");
    row("calculator's display, right-aligned", "FMain", "calcDisplay", false, "1234567");
}

// A magnifier follows the caret, and a screen reader's mouse review reads what is under the
// pointer, by the characters' rectangles: each must stand on the ink of its character, and no
// ink may stand beyond the first and the last.
void TestAccessibility::charactersStandWhereTheyArePainted()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(bool, focused);
    QFETCH(QString, text);
    test::Program program;
    Form* owner = form(window);
    // The other windows are shown explicitly, because the wait for exposure below needs a window
    // on screen.
    if (owner != FMain)
        owner->show();
    QWidget* widget = nullptr;
    // QLabel and QLineEdit have no common setText(), so this function lets the rest of the test
    // treat both alike.
    std::function<void(const QString&)> setText;
    // The display is part of the calculator and is not found among the window's named controls by
    // the other branch; the calculator is opened first, so that it exists and is on screen.
    if (field == "calcDisplay") {
        FMain->CEdDec->openCalculator();
        auto* display = FMain->CEdDec->calculator()->findChild<QLabel*>(field);
        widget = display;
        setText = [display](const QString& t) { display->setText(t); };
    } else {
        auto* edit = static_cast<QLineEdit*>(control(owner, field));
        widget = edit;
        setText = [edit](const QString& t) { edit->setText(t); };
        // The decimal field is measured both without the focus and with it, since its rows tell a
        // grouped display from one at work. The rectangles must match the painting in either
        // state.
        if (focused)
            edit->setFocus();
        else
            edit->clearFocus();
    }
    QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
    // Also leaves `text` in the widget, which the character count and the rectangles below are
    // asked about.
    const QList<bool> ink = inkColumns(widget, setText, text);
    QAccessibleTextInterface* texts = accessible(widget)->textInterface();
    QVERIFY(texts);
    // Counts the characters of the text as it was set: 7 for "1234567", also in the row where the
    // number is painted grouped.
    QCOMPARE(texts->characterCount(), int(text.size()));

    // Starting values beyond either edge, so that the first character's box replaces both. After
    // the loop they enclose the whole text.
    int left = widget->width();
    int right = -1;
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect global = texts->characterRect(offset);
        // The interface answers in screen coordinates, while the ink was measured within the
        // widget. Mapping the corner is enough, as the size stays the same.
        const QRect box(widget->mapFromGlobal(global.topLeft()), global.size());
        // Boxes must run from left to right and may share one column at most: if the furthest
        // right edge so far is 20, the next box may begin at 20 but not at 19. An empty box fails
        // too.
        QVERIFY2(box.left() > right - 1 && box.width() > 0,
                 qPrintable(QStringLiteral("character %1 at %2").arg(offset).arg(box.left())));
        // Each character used here paints something, so a box without ink stands in the wrong
        // place. A space in the test text would fail this check.
        QVERIFY2(anyInk(ink, box.left(), box.right()),
                 qPrintable(QStringLiteral("no ink under character %1 at %2..%3")
                                .arg(offset)
                                .arg(box.left())
                                .arg(box.right())));
        QVERIFY(box.top() >= 0 && box.bottom() < widget->height());
        left = std::min(left, box.left());
        right = std::max(right, box.right());
    }
    // A cursor may stand a pixel or two past the text.
    QVERIFY2(!anyInk(ink, 0, left - 3), qPrintable(QString::number(left)));
    // Two columns outside the boxes are tolerated on either side: with a right edge of 100, ink at
    // 101 and 102 passes and ink from 103 on fails. The upper bound may exceed the last column, as
    // anyInk() clamps it.
    QVERIFY2(!anyInk(ink, right + 3, widget->width()), qPrintable(QString::number(right)));
}

void TestAccessibility::fieldsTakeWritesByTheirOwnRules_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("write"); // "insert", "delete" or "replace"
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");

    // An empty `expected` means that the field keeps the text it had before the write, which saves
    // spelling out the texts of the read-only fields.
    const auto row = [](const char* name, const QString& window, const QString& field,
                        const QString& write, int start, int end, const QString& text,
                        const QString& expected, int beeps) {
        QTest::newRow(name) << window << field << write << start << end << text << expected
                            << beeps;
    };
    // The main window's decimal field holds 1234 for each row.
    row("a digit inserted", "FMain", "CEdDec", "insert", 4, 4, "5", "12345", 0);
    // The end offset is exclusive: 1 to 3 in "1234" covers "23", so the result is 1, 99 and 4, or
    // "1994".
    row("digits replaced", "FMain", "CEdDec", "replace", 1, 3, "99", "1994", 0);
    // Offsets 0 to 2 cover "12", which leaves "34".
    row("digits deleted", "FMain", "CEdDec", "delete", 0, 2, "", "34", 0);
    row("a letter refused, as typed", "FMain", "CEdDec", "insert", 2, 2, "x", "1234", 1);
    // The insertion would give 999999991234, far above the 32-bit maximum of 4294967295. It must
    // be refused as a whole, with a beep, and not cut down to the digits that fit.
    row("past the largest value refused", "FMain", "CEdDec", "insert", 0, 0, "99999999", "1234", 1);
    // 1234 is 000004D2 in hexadecimal, so 7 to 8 is its last digit. The write to a read-only field
    // is dropped without a beep, unlike a refused character.
    row("the read-only hexadecimal field stays", "FMain", "EdHex", "replace", 7, 8, "F", "", 0);
    row("the read-only address stays", "FAbout", "Edit1", "insert", 0, 0, "x", "", 0);
}

// A screen reader or an on-screen keyboard writes into a field through the editable text, as an
// input method would: by the field's own rules for what is typed, and not into a read-only one.
void TestAccessibility::fieldsTakeWritesByTheirOwnRules()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, write);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    test::Program program;
    // Created before the write so that it counts the beeps the write causes.
    test::Feedback feedback;
    FMain->CEdDec->setValue(1234);
    auto* edit = static_cast<QLineEdit*>(control(form(window), field));
    // Taken after the value has been set: this is the text a refused write must leave in place.
    const QString before = edit->text();
    QAccessibleEditableTextInterface* editable = accessible(edit)->editableTextInterface();
    QVERIFY(editable);

    if (write == "insert")
        editable->insertText(start, text);
    else if (write == "delete")
        editable->deleteText(start, end);
    else
        editable->replaceText(start, end, text);
    QCOMPARE(edit->text(), expected.isEmpty() ? before : expected);
    QCOMPARE(feedback.beeps, beeps);
}

void TestAccessibility::announcementsAreHiddenNotificationsOfTheirWindow()
{
    test::Program program;
    // Declared after the program, so it is destroyed first, while the window it belongs to still
    // exists.
    Announcement announcement(*FMain);
    announcement.announce("DEC 1, HEX 00000001");
    QAccessibleInterface* node = accessible(&announcement);
    QCOMPARE(node->role(), QAccessible::Notification);
    QCOMPARE(node->text(QAccessible::Name), "DEC 1, HEX 00000001");
    QVERIFY(node->state().invisible);
    // The link goes one way: the node leads up to its window, but the window does not list it, so
    // someone walking through the controls does not come across it.
    QCOMPARE(node->parent()->object(), FMain);
    // Not one of the window's controls: nothing but the announcement meets it.
    QCOMPARE(node->parent()->indexOfChild(node), -1);
}

// Opened, the calculator says its starting number with its name; its display reads whole.
void TestAccessibility::calculatorSaysItsDisplay()
{
    test::Program program;
    FMain->CEdDec->setValue(1234);
    invoke(FMain->CEdDec->dropDownButton(), QAccessibleActionInterface::pressAction());
    // The press is answered before the calculator opens, so its pointer may be null at first and
    // is tested ahead of its visibility.
    QTRY_VERIFY(FMain->CEdDec->calculator() && FMain->CEdDec->calculator()->isVisible());
    CalculatorPopup* popup = FMain->CEdDec->calculator();
    // The starting number is carried by the description, while the name stays "Калькулятор", as
    // calculatorHangsUnderItsButtonWhileOpen() checks.
    QCOMPARE(accessible(popup)->text(QAccessible::Description), "1234");

    QAccessibleTextInterface* display =
        accessible(popup->findChild<QLabel*>("calcDisplay"))->textInterface();
    QVERIFY(display);
    QCOMPARE(display->text(0, display->characterCount()), "1234");
    int start = -1;
    int end = -1;
    // Offset 3 is the last of the four characters. The run must still begin at 0 and end at 4,
    // that is, cover the whole number and not just the part around the offset.
    display->attributes(3, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 4);
}

TAVREL_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
