// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/calculator.h"
#include "platform/calculator_popup.h"
#include "support/calculator_keys.h"
#include "support/test_app.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using tavrel::Calculator;
using tavrel::CalculatorPopup;
using tavrel::test::keyFor;
using Key = Calculator::Key;

namespace {

// The field the popup hangs under, in global coordinates, as the presses below go through
// mapFromGlobal. It covers x 100 to 219 and y 100 to 121, so a popup placed under it starts at y
// 122.
const QRect anchor(100, 100, 120, 22);
// Lies inside the anchor, at its right end, and above the popup's top edge. A press at its centre
// (209, 110) is therefore outside the popup, and only this rectangle, handed to open(), tells it
// from a press elsewhere.
const QRect dropButton(200, 101, 19, 20);

// Buttons are found by object name, so a renamed button shows up here as null; everyKeyHasButton
// and keyCaptions check for that before using the result.
QToolButton* key(const CalculatorPopup& popup, const char* name)
{
    return popup.findChild<QToolButton*>(QStringLiteral("calcKey_") + QLatin1String(name));
}

// Reads the label rather than the engine, so a test sees the text on display, decimal separator
// included. The label must exist, as the result of the search is used unchecked.
QString shown(const CalculatorPopup& popup)
{
    return popup.findChild<QLabel*>(QStringLiteral("calcDisplay"))->text();
}

} // namespace

// The drop-down around the engine: where it opens, its buttons, and how it closes.
class TestCalculatorPopup : public QObject {
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test: it fills the table for the slot of
    // the same name without the ending, which then runs once for each row.
    void placement_data();
    void placement();
    void opensBelowField();
    void clickedKeysAccepted();
    void everyKeyHasButton();
    void keyCaptions();
    void enterAcceptsPending();
    void typedDecimalSeparators_data();
    void typedDecimalSeparators();
    void equalsAndPercentAccept();
    void escapeCancels();
    void errorIsNeverAccepted_data();
    void errorIsNeverAccepted();
    void errorFromAcceptStaysShown_data();
    void errorFromAcceptStaysShown();
    void keysGoOnAfterError();
    void pressOutsideCancels();
    void pressOnOwnerButtonAccepts();
    void hiddenByOthersCancels();
    void reopenStartsAfresh();
};

// The expected points are worked out for a popup of 150 by 140, the size placement() passes.
// Changing that size means working them out again.
void TestCalculatorPopup::placement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("below, left-aligned") << QRect(100, 100, 120, 22) << screen << QPoint(100, 122);
    // Left-aligned it would end at 950 + 150 = 1100, past the screen's 1000, so it is moved left
    // to 1000 - 150 = 850.
    QTest::newRow("at the right edge") << QRect(950, 100, 40, 22) << screen << QPoint(850, 122);
    QTest::newRow("past the left edge") << QRect(-50, 100, 120, 22) << screen << QPoint(0, 122);
    // The limit case: 638 + 22 = 660, and 660 + 140 = 800 is just the height of the screen. One
    // pixel lower, in the next row, it no longer fits and goes above the field, at 639 - 140 =
    // 499.
    QTest::newRow("just fits below") << QRect(100, 638, 120, 22) << screen << QPoint(100, 660);
    QTest::newRow("no room below") << QRect(100, 639, 120, 22) << screen << QPoint(100, 499);
    // Below it would end at 122 + 140 = 262, past 200, and above it would start at 100 - 140 =
    // -40. It is then set against the bottom edge, at 200 - 140 = 60, covering part of the field.
    QTest::newRow("no room either way")
        << QRect(100, 100, 120, 22) << QRect(0, 0, 1000, 200) << QPoint(100, 60);
    // The available area need not start at 0: the right edge is 1000 + 800 = 1800, which gives x =
    // 1800 - 150 = 1650.
    QTest::newRow("second screen")
        << QRect(1750, 50, 40, 20) << QRect(1000, 0, 800, 600) << QPoint(1650, 70);
}

void TestCalculatorPopup::placement()
{
    QFETCH(QRect, anchor);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);

    // placement() is static and takes all it needs as arguments, so the rows can describe screens
    // the test machine does not have.
    QCOMPARE(CalculatorPopup::placement(QSize(150, 140), anchor, available), expected);
}

void TestCalculatorPopup::opensBelowField()
{
    CalculatorPopup popup;
    popup.open(0, u'.', anchor, dropButton);
    QVERIFY(popup.isVisible());
    QVERIFY(popup.windowFlags().testFlag(Qt::Popup));
    // QRect::bottom() is top + height - 1, here 121, hence the + 1 to reach the first row of
    // pixels under the field.
    QCOMPARE(popup.frameGeometry().topLeft(), QPoint(anchor.left(), anchor.bottom() + 1));
}

void TestCalculatorPopup::clickedKeysAccepted()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);

    QTest::mouseClick(key(popup, "3"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "Decimal"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "5"), Qt::LeftButton);
    QCOMPARE(shown(popup), QStringLiteral("3.5"));
    // Digits and the decimal key leave the popup open; it closes only on the Return that follows.
    QVERIFY(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Return);

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 3.5);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(!popup.isVisible());
}

// Each key's button does what the key does.
void TestCalculatorPopup::everyKeyHasButton()
{
    const struct {
        const char* button;
        Key key;
    } keys[] = {{"0", Key::Digit0},
                {"1", Key::Digit1},
                {"2", Key::Digit2},
                {"3", Key::Digit3},
                {"4", Key::Digit4},
                {"5", Key::Digit5},
                {"6", Key::Digit6},
                {"7", Key::Digit7},
                {"8", Key::Digit8},
                {"9", Key::Digit9},
                {"Decimal", Key::Decimal},
                {"Sign", Key::Sign},
                {"Divide", Key::Divide},
                {"Multiply", Key::Multiply},
                {"Subtract", Key::Subtract},
                {"Add", Key::Add},
                {"Sqrt", Key::Sqrt},
                {"Reciprocal", Key::Reciprocal},
                {"Backspace", Key::Backspace},
                {"Clear", Key::Clear},
                {"Equals", Key::Equals},
                {"Percent", Key::Percent}};
    // Pressed after "16+2", every key leaves a different state behind.
    for (const auto& k : keys) {
        // A fresh popup for each key, because Equals and Percent accept and so close the one they
        // are clicked in.
        CalculatorPopup popup;
        popup.open(0, u'.', anchor, dropButton);
        // A bare engine is fed the same keys next to the popup, so the expected display is
        // computed rather than written out for each key.
        Calculator expected(0);
        for (const QChar c : QStringLiteral("16+2")) {
            popup.press(keyFor(c));
            expected.press(keyFor(c));
        }
        QToolButton* button = key(popup, k.button);
        QVERIFY2(button, k.button);
        // A click must not take the keyboard focus to the button, or keys typed after it would go
        // there instead of to the popup.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(button, Qt::LeftButton);
        expected.press(k.key);
        // Compares the engines, not the label, with the same separator on both sides. This also
        // works for the keys that have closed the popup by now.
        QCOMPARE(popup.calculator().display(u'.'), expected.display(u'.'));
    }
}

void TestCalculatorPopup::keyCaptions()
{
    const struct {
        const char* button;
        const char* caption;
    } keys[] = {{"0", "0"},
                {"1", "1"},
                {"2", "2"},
                {"3", "3"},
                {"4", "4"},
                {"5", "5"},
                {"6", "6"},
                {"7", "7"},
                {"8", "8"},
                {"9", "9"},
                {"Decimal", "."},
                {"Sign", "\u00b1"},
                {"Divide", "/"},
                {"Multiply", "*"},
                {"Subtract", "-"},
                {"Add", "+"},
                {"Sqrt", "sqrt"},
                {"Percent", "%"},
                {"Reciprocal", "1/x"},
                {"Equals", "="},
                {"Backspace", "<-"},
                {"Clear", "C"}};
    CalculatorPopup popup;
    popup.open(0, u'.', anchor, dropButton);
    for (const auto& k : keys) {
        QToolButton* button = key(popup, k.button);
        QVERIFY2(button, k.button);
        QCOMPARE(button->text(), QString::fromUtf8(k.caption));
    }
}

void TestCalculatorPopup::enterAcceptsPending()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    popup.open(0, u'.', anchor, dropButton);

    QTest::keyClicks(&popup, QStringLiteral("12+7"));
    // While the addition is pending the display holds the second operand alone; Enter is what
    // completes 12 + 7 and hands back 19.
    QCOMPARE(shown(popup), QStringLiteral("7"));
    // The keypad's Enter is a key code of its own in Qt, distinct from Key_Return, so it needs its
    // own check.
    QTest::keyClick(&popup, Qt::Key_Enter, Qt::KeypadModifier);

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 19.0);
}

void TestCalculatorPopup::typedDecimalSeparators_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");

    const auto row = [](const char* name, QChar separator, const QString& typed,
                        const QString& display) {
        QTest::newRow(name) << separator << typed << display;
    };
    // Either character typed means the decimal key, whichever separator is in use. The display
    // shows the separator in use, so "3,5" typed under '.' reads "3.5".
    row("'.' in en", u'.', "3.5", "3.5");
    row("',' in en", u'.', "3,5", "3.5");
    row("',' in ru", u',', "3,5", "3,5");
    row("'.' in ru", u',', "3.5", "3,5");
}

void TestCalculatorPopup::typedDecimalSeparators()
{
    QFETCH(QChar, separator);
    QFETCH(QString, typed);
    QFETCH(QString, display);

    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    popup.open(0, separator, anchor, dropButton);
    QCOMPARE(key(popup, "Decimal")->text(), QString(separator));

    QTest::keyClicks(&popup, typed);
    QCOMPARE(shown(popup), display);
    QTest::keyClick(&popup, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    // The separator affects only the text: the number handed back is 3.5 in all four rows.
    QCOMPARE(accepted.at(0).at(0).toDouble(), 3.5);
}

void TestCalculatorPopup::equalsAndPercentAccept()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);

    // The opening value serves as the first operand, so the clicks need to give only "* 7 =": 6 *
    // 7 = 42.
    popup.open(6, u'.', anchor, dropButton);
    QTest::mouseClick(key(popup, "Multiply"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "7"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "Equals"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 42.0);
    QVERIFY(!popup.isVisible());

    // The same popup is opened again and the spy goes on counting, so this result is the second
    // one, at index 1. The percentage is taken of the first operand: 10% of 200 is 20, and 200 +
    // 20 = 220.
    popup.open(200, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("+10%"));
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(accepted.at(1).at(0).toDouble(), 220.0);
    QVERIFY(!popup.isVisible());
}

void TestCalculatorPopup::escapeCancels()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(10, u'.', anchor, dropButton);

    QTest::keyClicks(&popup, QStringLiteral("5+5"));
    QTest::keyClick(&popup, Qt::Key_Escape);

    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!popup.isVisible());
    // A popup hidden by others reports its cancel from the event loop (see hiddenByOthersCancels).
    // Running the loop here shows that the hiding done by Esc does not add such a second signal.
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.count(), 1);
}

void TestCalculatorPopup::errorIsNeverAccepted_data()
{
    QTest::addColumn<QString>("typed");

    // Typed one key a character, '~' standing for F9 (sign change). Error on display, then
    // Enter:
    QTest::newRow("1/x of 0") << "0r";
    // Enters 4, turns it into -4 and takes the root with 'q'; 'r' in the row above is the
    // reciprocal key.
    QTest::newRow("sqrt of -4") << "4~q";
    // The "+" makes the engine work out the pending 7/0, so the error comes from an operator and
    // not from an accept.
    QTest::newRow("7/0 then +") << "7/0+";
    // "=" itself ends in Error.
    QTest::newRow("7/0=") << "7/0=";
}

void TestCalculatorPopup::errorIsNeverAccepted()
{
    QFETCH(QString, typed);

    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);

    for (const QChar c : typed) {
        // F9 has no character to pass to keyClick, so it is sent by its key code.
        if (c == u'~')
            QTest::keyClick(&popup, Qt::Key_F9);
        else
            QTest::keyClick(&popup, c.toLatin1());
    }
    // While the error stands, digits must not replace it; Return then closes the popup. The counts
    // after this block must come out the same whether or not the popup was still open here.
    if (popup.isVisible()) {
        QCOMPARE(shown(popup), QStringLiteral("Error"));
        QTest::keyClicks(&popup, QStringLiteral("12"));
        QCOMPARE(shown(popup), QStringLiteral("Error"));
        QTest::keyClick(&popup, Qt::Key_Return);
    }

    QCOMPARE(accepted.count(), 0);
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!popup.isVisible());
}

void TestCalculatorPopup::errorFromAcceptStaysShown_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("acceptBy");

    const auto row = [](const char* name, double start, const QString& keys,
                        const QString& acceptBy) {
        QTest::newRow(name) << start << keys << acceptBy;
    };
    row("5/0 Return", 0.0, "5/0", "Return");
    row("5/0 Enter", 0.0, "5/0", "Enter");
    row("5/0 =", 0.0, "5/0", "=");
    row("5/0 %", 0.0, "5/0", "%");
    row("5/0 Equals key", 0.0, "5/0", "Equals");
    row("5/0 Percent key", 0.0, "5/0", "Percent");
    row("5/0 drop-down button", 0.0, "5/0", "owner");
    // With no second operand typed, Return multiplies the displayed value by itself: 1e300 * 1e300
    // is beyond the largest double, about 1.8e308, and must end as an error rather than as
    // infinity.
    row("1e300 * Return (overflow)", 1e300, "*", "Return");
}

void TestCalculatorPopup::errorFromAcceptStaysShown()
{
    QFETCH(double, start);
    QFETCH(QString, keys);
    QFETCH(QString, acceptBy);
    // Carries out one way of accepting, and is used twice per row. The three words are tested
    // first; of the rest, a single character is typed, and anything longer is taken as the name of
    // a button.
    const auto accept = [&](CalculatorPopup& popup) {
        if (acceptBy == u"Return")
            QTest::keyClick(&popup, Qt::Key_Return);
        else if (acceptBy == u"Enter")
            QTest::keyClick(&popup, Qt::Key_Enter, Qt::KeypadModifier);
        else if (acceptBy == u"owner")
            QTest::mousePress(&popup, Qt::LeftButton, {}, popup.mapFromGlobal(dropButton.center()));
        else if (acceptBy.size() == 1)
            QTest::keyClick(&popup, acceptBy.front().toLatin1());
        else
            QTest::mouseClick(key(popup, qPrintable(acceptBy)), Qt::LeftButton);
    };

    tavrel::test::Feedback feedback;
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(start, u'.', anchor, dropButton);
    // Pressed directly, without key events, so that only the accept itself goes through the route
    // the row is about.
    for (const QChar c : keys)
        popup.press(keyFor(c));
    // The division is still pending: 5/0 is not worked out until the accept, so there is nothing
    // to beep about yet.
    QCOMPARE(feedback.beeps, 0);

    // The accept that runs into the error shows it and beeps; the calculator stays.
    accept(popup);
    QVERIFY(popup.isVisible());
    QCOMPARE(shown(popup), QStringLiteral("Error"));
    QCOMPARE(feedback.beeps, 1);
    // The popup is still in use, so neither signal may be sent: the owner would take either one as
    // the end of the calculation.
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(cancelled.count(), 0);

    // Accepting the error closes it without a result, with a beep for that.
    accept(popup);
    QVERIFY(!popup.isVisible());
    QCOMPARE(feedback.beeps, 2);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(cancelled.count(), 1);
}

void TestCalculatorPopup::keysGoOnAfterError()
{
    tavrel::test::Feedback feedback;
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);

    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("5/0="));
    QCOMPARE(shown(popup), QStringLiteral("Error"));
    // Only C leaves the error: digits and operators do nothing.
    QTest::keyClicks(&popup, QStringLiteral("12+"));
    QCOMPARE(shown(popup), QStringLiteral("Error"));
    // C clears the pending division along with the error: the 3*4 that follows gives a clean 12.
    QTest::keyClick(&popup, 'c');
    QCOMPARE(shown(popup), QStringLiteral("0"));
    QTest::keyClicks(&popup, QStringLiteral("3*4"));
    QTest::keyClick(&popup, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 12.0);
    // The one beep is from "=" running into the error. The ignored keys, C and the good result
    // added none.
    QCOMPARE(feedback.beeps, 1);

    // Esc leaves the error as it leaves anything else: closed, nothing handed back.
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("5/0="));
    QVERIFY(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Escape);
    QVERIFY(!popup.isVisible());
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(cancelled.count(), 1);
    // One more beep, from the second "5/0=". Esc closes the error silently, unlike accepting it,
    // which beeps again.
    QCOMPARE(feedback.beeps, 2);
}

void TestCalculatorPopup::pressOutsideCancels()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("5"));

    // An open popup receives presses made outside it too, with positions beyond its own rectangle.
    // The point (60, 300) is left of both the popup and the field, so it hits neither the keys nor
    // the drop-down button.
    QTest::mousePress(&popup, Qt::LeftButton, {}, popup.mapFromGlobal(QPoint(60, 300)));

    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!popup.isVisible());
}

void TestCalculatorPopup::pressOnOwnerButtonAccepts()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("2*3"));

    // Also outside the popup, but inside the rectangle given to open(): the press on the drop-down
    // button counts as Enter, and the pending 2*3 is completed and handed back as 6.
    QTest::mousePress(&popup, Qt::LeftButton, {}, popup.mapFromGlobal(dropButton.center()));

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 6.0);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(!popup.isVisible());
}

void TestCalculatorPopup::hiddenByOthersCancels()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);

    popup.hide();

    // The signal for a hide() from outside may come only once the event loop runs, hence the
    // waiting comparison. The further pass through the loop shows that it is not sent twice.
    QTRY_COMPARE(cancelled.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.count(), 1);

    // Reopened at once: the first close still gets its signal, and only that one.
    popup.open(0, u'.', anchor, dropButton);
    popup.hide();
    popup.open(0, u'.', anchor, dropButton);
    // Compared before any events are processed: open() itself must deliver the cancel still owed
    // for the previous close, or the owner would get it during the new calculation.
    QCOMPARE(cancelled.count(), 2);
    QCoreApplication::processEvents();
    // The event loop must find nothing left to report; a late signal here would look like the
    // cancel of the calculator that is now open.
    QCOMPARE(cancelled.count(), 2);
    QVERIFY(popup.isVisible());
}

void TestCalculatorPopup::reopenStartsAfresh()
{
    CalculatorPopup popup;
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("7/0"));
    // Leaves the popup open on its error, so the next open() meets a visible popup with an error
    // standing.
    QTest::keyClick(&popup, Qt::Key_Return);

    // Value, separator and error state must all come from this call: 12.25 with a comma reads
    // "12,25", with nothing left of 7/0.
    popup.open(12.25, u',', anchor, dropButton);
    QVERIFY(!popup.calculator().isError());
    QCOMPARE(shown(popup), QStringLiteral("12,25"));
}

// Supplies main() with the application object that widgets need before the first of them is built.
QTEST_MAIN(TestCalculatorPopup)
#include "test_calculator_popup.moc"
