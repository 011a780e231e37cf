// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/calculator.h"
#include "support/calculator_keys.h"

#include <QTest>

#include <cmath>

using tavrel::Calculator;
using tavrel::test::keyFor;
using Key = Calculator::Key;

// The engine alone: key sequences and what the display shows after them.
class TestCalculator : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void displayUsesSeparator();
};

void TestCalculator::keys_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<double>("value");

    // The start value is part of the row name, so the same keys can be run from several starts, as
    // the empty key sequence is.
    const auto row = [](double start, const QString& keys, const QString& display, double value) {
        QTest::newRow(qPrintable(QString::number(start) + ": " + keys))
            << start << keys << display << value;
    };
    row(0, "", "0", 0);
    row(0, "12+7=", "19", 19);
    row(0, "2+3*4=", "20", 20); // immediate execution, no precedence
    row(0, "10-4-3=", "3", 3);
    row(0, "5+*3=", "15", 15); // a second operator replaces the first
    row(0, "5*-3=", "2", 2);
    row(0, "5+=", "10", 10); // no right operand: the shown one
    // An operator after "=" goes on from the result: 2*3 gives 6, then 6*4 gives 24.
    row(0, "2*3=*4=", "24", 24);
    row(0, "2*3=5", "5", 5); // a digit after a result starts anew
    row(0, "7/0=", "Error", 0);
    row(0, "5/0+", "Error", 0);
    row(0, "0r", "Error", 0);
    row(0, "4ns", "Error", 0);
    row(0, "7/0=5+2=", "Error", 0); // only C leaves Error
    row(0, "7/0=bn", "Error", 0);
    row(0, "7/0=c", "0", 0);
    row(0, "7/0=c3+4=", "7", 7);
    row(0, "9s", "3", 3);
    // The root acts on the shown operand alone and keeps the waiting sum: 16 becomes 4, and 9+4 is
    // 13.
    row(0, "9+16s=", "13", 13);
    row(0, "9+16s*2=", "26", 26);
    // Results carry 15 significant digits: 1.41421356237310, whose last zero is not shown.
    row(0, "2s", "1.4142135623731", 1.4142135623731);
    // A percentage is taken of the left operand and finishes the operation without "=": 10% of 200
    // is 20, so 220. With nothing waiting, 50% is plain 50/100.
    row(0, "200+10%", "220", 220);
    row(0, "200-10%", "180", 180);
    row(0, "50*10%", "250", 250);
    row(0, "50%", "0.5", 0.5);
    row(0, "4r", "0.25", 0.25);
    row(0, "3r", "0.333333333333333", 0.333333333333333);
    row(0, "123b", "12", 12);
    // Taking back the last digit leaves 0, not an empty display, and the next digit replaces that
    // 0.
    row(0, "123bbb", "0", 0);
    row(0, "123bbbb5", "5", 5);
    row(0, "1.5b", "1.", 1);
    row(0, "12+3=b", "15", 15); // a result is no text to take back
    row(0, "5n", "-5", -5);
    row(0, "5nn", "5", 5);
    row(0, "5n+3=", "-2", -2);
    // A typed zero keeps its minus on the display and in the value, whereas a start value of -0.0
    // shows as "0".
    row(0, "0n", "-0", -0.0);
    row(0, "12+3=n", "-15", -15);
    row(0, "1.5+1.25=", "2.75", 2.75);
    row(0, "0.1+0.2=", "0.3", 0.3);
    row(0, ".5", "0.5", 0.5);
    row(0, "1..5", "1.5", 1.5);
    row(0, "0.000", "0.000", 0);
    row(0, "007", "7", 7);
    // The sixteenth digit is ignored. In the next row the zero before the point does not count
    // towards the fifteen.
    row(0, "1234567890123456", "123456789012345", 123456789012345.0);
    row(0, "0.1234567890123456", "0.123456789012345", 0.123456789012345);
    // C drops the waiting "5+" too, so "=" has only the 2 to show.
    row(0, "5+3c2=", "2", 2);
    row(42, "", "42", 42);
    row(42, "+8=", "50", 50);
    row(42, "5", "5", 5);
    row(42, "n", "-42", -42);
    row(3.5, "", "3.5", 3.5);
    row(3.5, "*2=", "7", 7);
    row(-0.0, "", "0", 0);
    row(4294967295.0, "", "4294967295", 4294967295.0);
    row(4294967295.0, "+1=", "4294967296", 4294967296.0);
    row(1e300, "", "1e+300", 1e300);
    // With no right operand the shown one is used, so this squares 1e300, which no double can
    // hold.
    row(1e300, "*=", "Error", 0); // overflow
}

void TestCalculator::keys()
{
    QFETCH(double, start);
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(double, value);

    Calculator calculator(start);
    for (const QChar c : keys)
        calculator.press(keyFor(c));
    QCOMPARE(calculator.display(u'.'), display);
    QCOMPARE(calculator.isError(), display == u"Error");
    QCOMPARE(calculator.value(), value);
    // QCOMPARE takes 0.0 and -0.0 as equal, so the sign needs a check of its own.
    QCOMPARE(std::signbit(calculator.value()), std::signbit(value));
}

void TestCalculator::displayUsesSeparator()
{
    // The separator matters only to the display: the start value, typed text and a result (1/1.25)
    // each show it, while the key sequence still uses the dot.
    Calculator calculator(1234.5);
    QCOMPARE(calculator.display(u','), QStringLiteral("1234,5"));
    for (const QChar c : QStringLiteral("1.25"))
        calculator.press(keyFor(c));
    QCOMPARE(calculator.display(u','), QStringLiteral("1,25"));
    calculator.press(Key::Reciprocal);
    QCOMPARE(calculator.display(u','), QStringLiteral("0,8"));
}

QTEST_GUILESS_MAIN(TestCalculator)
#include "test_calculator.moc"
