// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology reads: every control of every window has a name; the bit cells say
// which bit they show and its value; the tool buttons say what their hints say, and the copy
// buttons what they copy, though those show no tooltip.

#include "forms/shared_controls.h"
#include "platform/buttons.h"
#include "platform/hints.h"

#include "support/program.h"
#include "support/test_app.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace tavrel;

namespace {

// Empty both when the widget has no accessible interface and when its name is blank, so either
// case fails a non-empty check instead of dereferencing null.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Finds a control by object name at any depth below the window. A wrong name in a data row ends
// the whole program through qFatal, so no caller has to handle null.
QWidget* control(QWidget* window, const QString& name)
{
    auto* widget = window->findChild<QWidget*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

} // namespace

// Each test builds its own test::Program before it reads FMain, FAbout, FByte or FWord; keep that
// order in new tests. A change made in one row, such as an inverted bit, is then made to that
// row's own program.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the one of the same name plus _data, so the two must be renamed
    // together.
    void everyControlHasAName_data();
    void everyControlHasAName();
    void cellsSayTheirBitAndValue_data();
    void cellsSayTheirBitAndValue();
    void buttonsSayTheirHints_data();
    void buttonsSayTheirHints();
    void copyButtonsSayWhatTheyCopyButShowNoTooltip_data();
    void copyButtonsSayWhatTheyCopyButShowNoTooltip();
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
    // Any name not tested for falls through to FWord, so a new row needs its own branch here or it
    // would check the word editor under another window's tag.
    QWidget* form = window == "FMain"    ? static_cast<QWidget*>(FMain)
                    : window == "FAbout" ? static_cast<QWidget*>(FAbout)
                    : window == "FByte"  ? static_cast<QWidget*>(FByte)
                                         : static_cast<QWidget*>(FWord);
    QVERIFY(!spokenName(form).isEmpty());
    const auto controls = form->findChildren<QWidget*>();
    // Without a lower bound, a window that lost its children would pass, since the loop below
    // would have nothing to check.
    QVERIFY(controls.size() > 5);
    for (QWidget* widget : controls) {
        // findChildren goes down the whole tree and also returns top-level widgets that merely
        // have a parent in this window.
        if (widget->isWindow())
            continue; // a popup of its own, not a control of this window
        QVERIFY2(!spokenName(widget).isEmpty(), qPrintable(widget->objectName()));
    }
}

// The expected names give the bit's place twice: in the whole value, and within its byte. Bit 31
// is 3 * 8 + 7, hence bit 7 of byte 3; bit 12 is 1 * 8 + 4, hence bit 4 of byte 1.
void TestAccessibility::cellsSayTheirBitAndValue_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("named0");
    QTest::addColumn<QString>("named1");
    QTest::newRow("main, bit 0") << "FMain"
                                 << "Ed0"
                                 << "Бит 0, бит 0 байта 0: 0"
                                 << "Бит 0, бит 0 байта 0: 1";
    QTest::newRow("main, bit 7") << "FMain"
                                 << "Ed7"
                                 << "Бит 7, бит 7 байта 0: 0"
                                 << "Бит 7, бит 7 байта 0: 1";
    QTest::newRow("main, bit 31, the most significant") << "FMain"
                                                        << "Ed31"
                                                        << "Бит 31, бит 7 байта 3: 0"
                                                        << "Бит 31, бит 7 байта 3: 1";
    QTest::newRow("word editor, bit 12") << "FWord"
                                         << "Ed12"
                                         << "Бит 12, бит 4 байта 1: 0"
                                         << "Бит 12, бит 4 байта 1: 1";
}

void TestAccessibility::cellsSayTheirBitAndValue()
{
    QFETCH(QString, window);
    QFETCH(QString, cell);
    QFETCH(QString, named0);
    QFETCH(QString, named1);
    test::Program program;
    // Null stands for the main window here. The two windows are reached through different types,
    // so the pointer also decides below whose Register is changed.
    TFLaneEditor* editor = window == "FWord" ? static_cast<TFLaneEditor*>(FWord) : nullptr;
    QWidget* form = editor ? static_cast<QWidget*>(editor) : FMain;
    // The cast is unchecked, so the cell column may name only Edit controls.
    auto* edit = static_cast<Edit*>(control(form, cell));
    // Drops the two letters "Ed": "Ed12" gives 12. toInt yields 0 for text that is no number, so a
    // cell named otherwise would quietly invert bit 0.
    const int bit = cell.mid(2).toInt();

    // Relies on the bit being 0 in a newly built program; the inversion below then has to make it
    // 1.
    QCOMPARE(spokenName(edit), named0);
    if (editor)
        editor->Register.InvertCell(bit);
    else
        FMain->Register.InvertCell(bit);
    // The name is queried again after the register changed, which shows that it follows the value
    // and is not fixed at set-up.
    QCOMPARE(spokenName(edit), named1);
}

// Object names don't tell what a button does: SBChgHalfByte1 in the main window swaps nibbles,
// while SBChgHalfByte0 in the word editor swaps bytes. The window column is therefore part of the
// key.
void TestAccessibility::buttonsSayTheirHints_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("fill with 0") << "FMain"
                                 << "SBSetByte2_0" << hints::set0;
    QTest::newRow("fill with 1") << "FMain"
                                 << "SBSet32b_1" << hints::set1;
    QTest::newRow("swap nibbles") << "FMain"
                                  << "SBChgHalfByte1" << hints::swapNibbles;
    QTest::newRow("swap words") << "FMain"
                                << "SpeedButton4" << hints::swapWords;
    QTest::newRow("rotate left") << "FMain"
                                 << "SBRotl32b" << hints::rotl;
    QTest::newRow("rotate right") << "FMain"
                                  << "SpeedButton1" << hints::rotr;
    QTest::newRow("shift left") << "FMain"
                                << "SBShl0" << hints::shl;
    QTest::newRow("shift right") << "FMain"
                                 << "SBShr3" << hints::shr;
    QTest::newRow("about") << "FMain"
                           << "SBAbout"
                           << "О программе";
    QTest::newRow("word editor, swap bytes") << "FWord"
                                             << "SBChgHalfByte0" << hints::swapBytes;
    QTest::newRow("dialog button") << "FMain"
                                   << "Button5"
                                   << "Байт 3";
    QTest::newRow("editor push button") << "FByte"
                                        << "BBOk"
                                        << "Ввести";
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

// The main window's copy buttons have a spoken name but no hint, while the editors' copy buttons
// have both. SBCopyMemB3 exists in all three windows with a different name in each.
void TestAccessibility::copyButtonsSayWhatTheyCopyButShowNoTooltip_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hintShown");
    QTest::newRow("byte 3") << "FMain"
                            << "SBCopyMemB3" << spoken::copyByte(3) << false;
    QTest::newRow("byte 2") << "FMain"
                            << "SpeedButton5" << spoken::copyByte(2) << false;
    QTest::newRow("byte 1") << "FMain"
                            << "SpeedButton6" << spoken::copyByte(1) << false;
    QTest::newRow("byte 0") << "FMain"
                            << "SpeedButton7" << spoken::copyByte(0) << false;
    QTest::newRow("whole value") << "FMain"
                                 << "SpeedButton8" << spoken::copyValue << false;
    QTest::newRow("byte editor") << "FByte"
                                 << "SBCopyMemB3" << spoken::copyOneByte << true;
    QTest::newRow("word editor") << "FWord"
                                 << "SBCopyMemB3" << spoken::copyWord << true;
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
    // The hint state and the tooltip text are checked separately: where no hint is in effect the
    // tooltip must be empty, and where one is, it must have text.
    QCOMPARE(hintInEffect(*copy), hintShown);
    QCOMPARE(copy->toolTip().isEmpty(), !hintShown);
}

// The class is declared in this source file, so moc's output has to be included after it for the
// Q_OBJECT code to be built.
TAVREL_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
