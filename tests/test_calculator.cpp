// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/calculator.h"
#include "platform/calculator_popup.h"

#include "support/test_app.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>

using tavrel::Calculator;
using tavrel::CalculatorPopup;
using Key = Calculator::Key;

namespace {

// Key sequences are written one character a key: digits, '.', + - * / = %, 's' square root,
// 'r' reciprocal, 'n' sign change, 'b' backspace, 'c' clear.
Key keyFor(QChar c)
{
    if (c >= u'0' && c <= u'9') {
        // Counts up from Digit0, so the enum must keep its ten digits consecutive and in order:
        // '7' becomes Digit0 + 7.
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (c.unicode() - u'0'));
    }
    switch (c.unicode()) {
    case u'.':
        return Key::Decimal;
    case u'+':
        return Key::Add;
    case u'-':
        return Key::Subtract;
    case u'*':
        return Key::Multiply;
    case u'/':
        return Key::Divide;
    case u'=':
        return Key::Equals;
    case u'%':
        return Key::Percent;
    case u's':
        return Key::Sqrt;
    case u'r':
        return Key::Reciprocal;
    case u'n':
        return Key::Sign;
    case u'b':
        return Key::Backspace;
    case u'c':
        return Key::Clear;
    default:
        // An unknown character is a mistake in a test table, and qFatal ends the program there;
        // nothing is returned after it.
        qFatal("no key for '%c'", char(c.unicode()));
    }
}

// Where the popup tests pretend the field is, in screen coordinates. It covers y 100 to 121, so a
// popup right below starts at y 122.
const QRect anchor(100, 100, 120, 22);
// The field's drop-down button, one pixel inside the field's right end. The popup treats a press
// here differently from a press anywhere else outside itself.
const QRect dropButton(200, 101, 19, 20);

// Finds a key's button by object name, for example "calcKey_Equals". The result is null when there
// is no such button, so tests that walk a table of names verify it before use.
QToolButton* key(const CalculatorPopup& popup, const char* name)
{
    return popup.findChild<QToolButton*>(QStringLiteral("calcKey_") + QLatin1String(name));
}

// Reads the label the user sees, not the popup's calculator, so a display that was not refreshed
// after a key is noticed.
QString shown(const CalculatorPopup& popup)
{
    return popup.findChild<QLabel*>(QStringLiteral("calcDisplay"))->text();
}

} // namespace

// The keys and displayUsesSeparator tests drive a bare Calculator, and placement calls a static
// function; the rest open a CalculatorPopup. Those feed it clicks, typed keys or press(), and
// mostly watch its two outcomes with signal spies: accepted, which carries the result, and
// cancelled, which carries none. A closing popup must report exactly one of them, once.
class TestCalculator : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void displayUsesSeparator();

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

// Each row presses its keys on a calculator opened with the start value, then gives the text and
// the number it must hold. Rows in error expect the value 0.
void TestCalculator::keys_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<double>("value");

    // The tag joins start and keys, so a failing row can be read without looking it up.
    const auto row = [](double start, const QString& keys, const QString& display, double value) {
        QTest::newRow(qPrintable(QString::number(start) + ": " + keys))
            << start << keys << display << value;
    };
    row(0, "", "0", 0);
    row(0, "12+7=", "19", 19);
    row(0, "2+3*4=", "20", 20); // immediate execution, no precedence
    row(0, "10-4-3=", "3", 3);
    row(0, "5+*3=", "15", 15); // a second operator replaces the first
    // The minus replaces the pending multiplication and does not make the 3 negative: 5 - 3 = 2.
    row(0, "5*-3=", "2", 2);
    row(0, "5+=", "10", 10); // no right operand: the shown one
    // An operator after a result goes on from that result: 6 * 4 = 24.
    row(0, "2*3=*4=", "24", 24);
    row(0, "2*3=5", "5", 5); // a digit after a result starts anew
    row(0, "7/0=", "Error", 0);
    row(0, "5/0+", "Error", 0);
    row(0, "0r", "Error", 0);
    // Square root of -4: the sign change applies to the typed 4 before the root is taken.
    row(0, "4ns", "Error", 0);
    row(0, "7/0=5+2=", "Error", 0); // only C leaves Error
    row(0, "7/0=bn", "Error", 0);
    row(0, "7/0=c", "0", 0);
    row(0, "7/0=c3+4=", "7", 7);
    row(0, "9s", "3", 3);
    // The root acts on the shown operand only and leaves the addition pending: 16 becomes 4, then
    // 9 + 4 = 13.
    row(0, "9+16s=", "13", 13);
    row(0, "9+16s*2=", "26", 26);
    // Results show at most 15 significant digits without trailing zeros: 1.41421356237310 loses
    // its last 0. QCOMPARE compares doubles with a tolerance, so the value column passes whether
    // or not the calculator keeps more digits.
    row(0, "2s", "1.4142135623731", 1.4142135623731);
    // After an operator, % takes that percentage of the left operand and completes the operation:
    // 10% of 200 is 20, and 200 + 20 = 220.
    row(0, "200+10%", "220", 220);
    row(0, "200-10%", "180", 180);
    // The same rule with multiplication: 10% of 50 is 5, and 50 * 5 = 250.
    row(0, "50*10%", "250", 250);
    // With no operation pending, % just divides by 100.
    row(0, "50%", "0.5", 0.5);
    row(0, "4r", "0.25", 0.25);
    row(0, "3r", "0.333333333333333", 0.333333333333333);
    row(0, "123b", "12", 12);
    row(0, "123bbb", "0", 0);
    // Backspace on the last digit leaves 0, further ones change nothing, and the next digit
    // replaces that 0.
    row(0, "123bbbb5", "5", 5);
    // Backspace takes one character of the typed text, so the separator stays on display though
    // the value is already 1.
    row(0, "1.5b", "1.", 1);
    row(0, "12+3=b", "15", 15); // a result is no text to take back
    row(0, "5n", "-5", -5);
    row(0, "5nn", "5", 5);
    row(0, "5n+3=", "-2", -2);
    // Negating a typed zero gives a real negative zero, in the text and in the value; the signbit
    // check in keys() depends on it.
    row(0, "0n", "-0", -0.0);
    row(0, "12+3=n", "-15", -15);
    row(0, "1.5+1.25=", "2.75", 2.75);
    // The binary sum is slightly above 0.3; rounding to 15 digits hides that.
    row(0, "0.1+0.2=", "0.3", 0.3);
    row(0, ".5", "0.5", 0.5);
    row(0, "1..5", "1.5", 1.5);
    // Typed zeros stay as entered, because a later digit may still follow them.
    row(0, "0.000", "0.000", 0);
    row(0, "007", "7", 7);
    // Entry stops at 15 digits, and the sixteenth is ignored.
    row(0, "1234567890123456", "123456789012345", 123456789012345.0);
    // The zero before the separator doesn't count towards the limit: 15 digits are kept after it.
    row(0, "0.1234567890123456", "0.123456789012345", 0.123456789012345);
    // Clear drops the pending addition as well; otherwise this would end in 5 + 2 = 7.
    row(0, "5+3c2=", "2", 2);
    row(42, "", "42", 42);
    row(42, "+8=", "50", 50);
    // The start value acts like a result: a digit replaces it, while an operator or a sign change
    // works on it.
    row(42, "5", "5", 5);
    row(42, "n", "-42", -42);
    row(3.5, "", "3.5", 3.5);
    row(3.5, "*2=", "7", 7);
    // A negative zero handed in as the start value loses its sign, unlike one made with the sign
    // key.
    row(-0.0, "", "0", 0);
    row(4294967295.0, "", "4294967295", 4294967295.0);
    // Arithmetic is in double, so it goes past the largest 32-bit value without wrapping.
    row(4294967295.0, "+1=", "4294967296", 4294967296.0);
    row(1e300, "", "1e+300", 1e300);
    // With no right operand the shown one is used: 1e300 * 1e300 is too large for a double.
    row(1e300, "*=", "Error", 0); // overflow
}

void TestCalculator::keys()
{
    QFETCH(double, start);
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(double, value);

    Calculator calculator(start);
    for (const QChar c : keys) {
        calculator.press(keyFor(c));
    }
    QCOMPARE(calculator.display(u'.'), display);
    // Checked both ways: the error state without the text "Error" fails, and so does the text
    // without the state.
    QCOMPARE(calculator.isError(), display == u"Error");
    QCOMPARE(calculator.value(), value);
    // 0.0 and -0.0 compare equal, so QCOMPARE on the values alone would miss a lost or stray minus
    // sign.
    QCOMPARE(std::signbit(calculator.value()), std::signbit(value));
}

void TestCalculator::displayUsesSeparator()
{
    Calculator calculator(1234.5);
    // The separator is given when the text is asked for; the calculator is not built with one. The
    // '.' in the key sequence below is only keyFor's letter for the decimal key.
    QCOMPARE(calculator.display(u','), QStringLiteral("1234,5"));
    for (const QChar c : QStringLiteral("1.25")) {
        calculator.press(keyFor(c));
    }
    QCOMPARE(calculator.display(u','), QStringLiteral("1,25"));
    calculator.press(Key::Reciprocal);
    // 1 / 1.25 = 0.8: computed results get the separator too, not just typed text.
    QCOMPARE(calculator.display(u','), QStringLiteral("0,8"));
}

// All rows place a popup of 150 by 140. It goes below the anchor, else above it, and is moved to
// stay inside the available area.
void TestCalculator::placement_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("below, left-aligned") << QRect(100, 100, 120, 22) << screen << QPoint(100, 122);
    // 950 + 150 would pass the right edge at 1000, so x becomes 1000 - 150 = 850.
    QTest::newRow("at the right edge") << QRect(950, 100, 40, 22) << screen << QPoint(850, 122);
    QTest::newRow("past the left edge") << QRect(-50, 100, 120, 22) << screen << QPoint(0, 122);
    // The exact limit: 638 + 22 = 660, and 660 + 140 = 800 is the screen's height.
    QTest::newRow("just fits below") << QRect(100, 638, 120, 22) << screen << QPoint(100, 660);
    // One pixel lower than the row before, the popup would end at 801, so it goes above: 639 - 140
    // = 499.
    QTest::newRow("no room below") << QRect(100, 639, 120, 22) << screen << QPoint(100, 499);
    // Below it would end at 262, past 200, and above it would start at -40, so it is pushed up
    // from the bottom edge: 200 - 140 = 60. It then covers the field.
    QTest::newRow("no room either way")
        << QRect(100, 100, 120, 22) << QRect(0, 0, 1000, 200) << QPoint(100, 60);
    // The area need not start at 0: the right edge is 1000 + 800 = 1800, so x is 1800 - 150 =
    // 1650.
    QTest::newRow("second screen")
        << QRect(1750, 50, 40, 20) << QRect(1000, 0, 800, 600) << QPoint(1650, 70);
}

void TestCalculator::placement()
{
    // This local anchor hides the file's constant of the same name, so each row's rectangle is the
    // one used.
    QFETCH(QRect, anchor);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);

    QCOMPARE(CalculatorPopup::placement(QSize(150, 140), anchor, available), expected);
}

void TestCalculator::opensBelowField()
{
    CalculatorPopup popup;
    popup.open(0, u'.', anchor, dropButton);
    QVERIFY(popup.isVisible());
    QVERIFY(popup.windowFlags().testFlag(Qt::Popup));
    // QRect::bottom() is the last row inside the rectangle, so the first row below it is one more:
    // y 122. The test needs a screen with room below the anchor, or the popup would be moved.
    QCOMPARE(popup.frameGeometry().topLeft(), QPoint(anchor.left(), anchor.bottom() + 1));
}

void TestCalculator::clickedKeysAccepted()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);

    QTest::mouseClick(key(popup, "3"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "Decimal"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "5"), Qt::LeftButton);
    QCOMPARE(shown(popup), QStringLiteral("3.5"));
    // Digits and the separator must not close the popup; only the Return that follows does.
    QVERIFY(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Return);

    QCOMPARE(accepted.count(), 1);
    // A spy keeps one argument list per emission: the first index picks the emission, the second
    // its argument.
    QCOMPARE(accepted.at(0).at(0).toDouble(), 3.5);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(!popup.isVisible());
}

// Each key's button does what the key does.
void TestCalculator::everyKeyHasButton()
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
        // A new popup and a new reference calculator for each key, so that no key works on what an
        // earlier one left behind.
        CalculatorPopup popup;
        popup.open(0, u'.', anchor, dropButton);
        Calculator expected(0);
        for (const QChar c : QStringLiteral("16+2")) {
            popup.press(keyFor(c));
            expected.press(keyFor(c));
        }
        QToolButton* button = key(popup, k.button);
        QVERIFY2(button, k.button);
        // A button that took the focus on a click would also take the keys typed afterwards, which
        // are meant for the popup.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(button, Qt::LeftButton);
        expected.press(k.key);
        // The bare calculator serves as the reference, so no expected texts are listed here.
        // Equals and Percent close the popup, but its calculator can still be read: Percent leaves
        // 16 + 2% of 16 = 16.32 in both.
        QCOMPARE(popup.calculator().display(u'.'), expected.display(u'.'));
    }
}

void TestCalculator::keyCaptions()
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
    // One popup does for all captions because nothing is pressed. The decimal key's "." comes from
    // the separator passed to open().
    CalculatorPopup popup;
    popup.open(0, u'.', anchor, dropButton);
    for (const auto& k : keys) {
        QToolButton* button = key(popup, k.button);
        QVERIFY2(button, k.button);
        QCOMPARE(button->text(), QString::fromUtf8(k.caption));
    }
}

void TestCalculator::enterAcceptsPending()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    popup.open(0, u'.', anchor, dropButton);

    QTest::keyClicks(&popup, QStringLiteral("12+7"));
    // Only the second operand is on display; the sum is not computed until Enter completes it.
    QCOMPARE(shown(popup), QStringLiteral("7"));
    // The numeric keypad's Enter is a key code of its own, distinct from the Return used in other
    // tests.
    QTest::keyClick(&popup, Qt::Key_Enter, Qt::KeypadModifier);

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 19.0);
}

// Both '.' and ',' must work as the decimal key under either separator, since a keypad may send
// the one the locale doesn't use. The display shows the popup's own separator.
void TestCalculator::typedDecimalSeparators_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");

    QTest::newRow("'.' in en") << QChar(u'.') << "3.5"
                               << "3.5";
    QTest::newRow("',' in en") << QChar(u'.') << "3,5"
                               << "3.5";
    QTest::newRow("',' in ru") << QChar(u',') << "3,5"
                               << "3,5";
    QTest::newRow("'.' in ru") << QChar(u',') << "3.5"
                               << "3,5";
}

void TestCalculator::typedDecimalSeparators()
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
    // The result is a number, so it is 3.5 whatever separator was shown or typed.
    QCOMPARE(accepted.at(0).at(0).toDouble(), 3.5);
}

void TestCalculator::equalsAndPercentAccept()
{
    CalculatorPopup popup;
    // One spy watches both openings, so its count runs on: 1 after the first, 2 after the second.
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);

    popup.open(6, u'.', anchor, dropButton);
    QTest::mouseClick(key(popup, "Multiply"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "7"), Qt::LeftButton);
    QTest::mouseClick(key(popup, "Equals"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 42.0);
    QVERIFY(!popup.isVisible());

    // The same popup is opened again after accepting. Typing % both finishes the sum, 200 + 20,
    // and accepts it without Enter.
    popup.open(200, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("+10%"));
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(accepted.at(1).at(0).toDouble(), 220.0);
    QVERIFY(!popup.isVisible());
}

void TestCalculator::escapeCancels()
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
    // Hiding the popup can lead to a cancelled signal later, from the event loop. Letting events
    // run shows that Esc isn't reported a second time that way.
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.count(), 1);
}

void TestCalculator::errorIsNeverAccepted_data()
{
    QTest::addColumn<QString>("typed");

    // Typed one key a character, '~' standing for F9 (sign change). Error on display, then
    // Enter:
    QTest::newRow("1/x of 0") << "0r";
    // On the keyboard 'q' is the square root, while keyFor writes it as 's'; these rows are typed
    // and don't go through keyFor.
    QTest::newRow("sqrt of -4") << "4~q";
    // The + has to finish the pending division first, which already gives Error.
    QTest::newRow("7/0 then +") << "7/0+";
    // "=" itself ends in Error.
    QTest::newRow("7/0=") << "7/0=";
}

void TestCalculator::errorIsNeverAccepted()
{
    QFETCH(QString, typed);

    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);

    for (const QChar c : typed) {
        if (c == u'~') {
            QTest::keyClick(&popup, Qt::Key_F9);
        } else {
            QTest::keyClick(&popup, c.toLatin1());
        }
    }
    // While the popup is up with an error, digits must not replace the text, and Return closes it
    // as cancelled. The checks after this block hold in either case.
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

// Each row stops with the failing operation still pending, so that it is the accept itself that
// runs into the error. The last column covers each way to accept: keyboard, key buttons and the
// field's own button.
void TestCalculator::errorFromAcceptStaysShown_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("acceptBy");

    QTest::newRow("5/0 Return") << 0.0 << "5/0"
                                << "Return";
    QTest::newRow("5/0 Enter") << 0.0 << "5/0"
                               << "Enter";
    QTest::newRow("5/0 =") << 0.0 << "5/0"
                           << "=";
    QTest::newRow("5/0 %") << 0.0 << "5/0"
                           << "%";
    QTest::newRow("5/0 Equals key") << 0.0 << "5/0"
                                    << "Equals";
    QTest::newRow("5/0 Percent key") << 0.0 << "5/0"
                                     << "Percent";
    QTest::newRow("5/0 drop-down button") << 0.0 << "5/0"
                                          << "owner";
    QTest::newRow("1e300 * Return (overflow)") << 1e300 << "*"
                                               << "Return";
}

void TestCalculator::errorFromAcceptStaysShown()
{
    QFETCH(double, start);
    QFETCH(QString, keys);
    QFETCH(QString, acceptBy);
    // Turns a row's last column into an action. "Return", "Enter" and "owner" are special words, a
    // single character is typed, and a longer word must be the name of a key button. It is called
    // twice, so the second accept is made the same way as the first.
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

    // Set up before the first key so that every beep is counted; its destructor removes the
    // handlers again.
    tavrel::test::Feedback feedback;
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(start, u'.', anchor, dropButton);
    for (const QChar c : keys) {
        popup.press(keyFor(c));
    }
    // The division is not carried out yet, so there is no error to beep for.
    QCOMPARE(feedback.beeps, 0);

    // The accept that runs into the error shows it and beeps; the calculator stays.
    accept(popup);
    QVERIFY(popup.isVisible());
    QCOMPARE(shown(popup), QStringLiteral("Error"));
    QCOMPARE(feedback.beeps, 1);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(cancelled.count(), 0);

    // Accepting the error closes it without a result, with a beep for that.
    accept(popup);
    QVERIFY(!popup.isVisible());
    QCOMPARE(feedback.beeps, 2);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(cancelled.count(), 1);
}

void TestCalculator::keysGoOnAfterError()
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
    QTest::keyClick(&popup, 'c');
    QCOMPARE(shown(popup), QStringLiteral("0"));
    QTest::keyClicks(&popup, QStringLiteral("3*4"));
    QTest::keyClick(&popup, Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 12.0);
    // The one beep is from "=" running into the error. Ignored keys, Clear and the good result add
    // none.
    QCOMPARE(feedback.beeps, 1);

    // Esc leaves the error as it leaves anything else: closed, nothing handed back.
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("5/0="));
    QVERIFY(popup.isVisible());
    QTest::keyClick(&popup, Qt::Key_Escape);
    QVERIFY(!popup.isVisible());
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(cancelled.count(), 1);
    // The second "5/0=" added a beep and Esc did not, unlike accepting an error, which beeps
    // again.
    QCOMPARE(feedback.beeps, 2);
}

void TestCalculator::pressOutsideCancels()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("5"));

    // The point lies left of both the field and the popup. An open popup receives mouse presses
    // made outside it, in its own coordinates, so the position sent here is outside its rectangle.
    QTest::mousePress(&popup, Qt::LeftButton, {}, popup.mapFromGlobal(QPoint(60, 300)));

    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!popup.isVisible());
}

void TestCalculator::pressOnOwnerButtonAccepts()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("2*3"));

    // Also outside the popup, just above it, but on the drop-down button's rectangle given to
    // open(). That makes the press an accept, with the pending 2 * 3 completed first.
    QTest::mousePress(&popup, Qt::LeftButton, {}, popup.mapFromGlobal(dropButton.center()));

    QCOMPARE(accepted.count(), 1);
    QCOMPARE(accepted.at(0).at(0).toDouble(), 6.0);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(!popup.isVisible());
}

void TestCalculator::hiddenByOthersCancels()
{
    CalculatorPopup popup;
    QSignalSpy accepted(&popup, &CalculatorPopup::accepted);
    QSignalSpy cancelled(&popup, &CalculatorPopup::cancelled);
    popup.open(0, u'.', anchor, dropButton);

    popup.hide();

    // The popup was not told why it was hidden, and the signal may come only once events run, so
    // this waits for it.
    QTRY_COMPARE(cancelled.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.count(), 1);

    // Reopened at once: the first close still gets its signal, and only that one.
    popup.open(0, u'.', anchor, dropButton);
    popup.hide();
    popup.open(0, u'.', anchor, dropButton);
    // Read before any event is processed here: the cancel owed for the hide must have been sent by
    // the time open() returns.
    QCOMPARE(cancelled.count(), 2);
    QCoreApplication::processEvents();
    // A notice left over from the earlier hide must neither signal again nor close the popup that
    // has just been reopened.
    QCOMPARE(cancelled.count(), 2);
    QVERIFY(popup.isVisible());
}

void TestCalculator::reopenStartsAfresh()
{
    CalculatorPopup popup;
    popup.open(0, u'.', anchor, dropButton);
    QTest::keyClicks(&popup, QStringLiteral("7/0"));
    // Return only brings up the error and leaves the popup open, so the next open() meets one that
    // is still visible and in error.
    QTest::keyClick(&popup, Qt::Key_Return);

    popup.open(12.25, u',', anchor, dropButton);
    QVERIFY(!popup.calculator().isError());
    // The new start value and the new separator both take effect, and nothing of 7/0 remains.
    QCOMPARE(shown(popup), QStringLiteral("12,25"));
}

QTEST_MAIN(TestCalculator)
#include "test_calculator.moc"
