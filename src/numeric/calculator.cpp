// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/calculator.h"

#include <cmath>

namespace tavrel {

namespace {

// What a double holds reliably, and what fits the popup's display.
constexpr int significantDigits = 15;

QString resultText(double value)
{
    // -0 from, say, 0 * -1 is no number anybody wants to see.
    return value == 0 ? QStringLiteral("0") : QString::number(value, 'g', significantDigits);
}

} // namespace

Calculator::Calculator(double start) : m_result(start) {}

void Calculator::press(Key key)
{
    if (m_error && key != Key::Clear)
        return;
    switch (key) {
    case Key::Digit0:
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
    case Key::Digit5:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    case Key::Digit9:
        typeDigit(static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Digit0))));
        break;
    case Key::Decimal:
        typePoint();
        break;
    case Key::Sign:
        changeSign();
        break;
    case Key::Divide:
        chooseOperation(Operation::Divide);
        break;
    case Key::Multiply:
        chooseOperation(Operation::Multiply);
        break;
    case Key::Subtract:
        chooseOperation(Operation::Subtract);
        break;
    case Key::Add:
        chooseOperation(Operation::Add);
        break;
    case Key::Sqrt:
        showResult(std::sqrt(operand()));
        m_haveOperand = true;
        break;
    case Key::Reciprocal:
        showResult(1 / operand());
        m_haveOperand = true;
        break;
    case Key::Percent:
        complete(true);
        break;
    case Key::Equals:
        complete(false);
        break;
    case Key::Backspace:
        backspace();
        break;
    case Key::Clear:
        *this = Calculator(0);
        break;
    }
}

QString Calculator::display(QChar decimalSeparator) const
{
    if (m_error)
        return QStringLiteral("Error");
    QString text = m_entry.isEmpty() ? resultText(m_result) : m_entry;
    return text.replace(u'.', decimalSeparator);
}

double Calculator::value() const
{
    if (m_error)
        return 0;
    return m_entry.isEmpty() ? resultText(m_result).toDouble() : m_entry.toDouble();
}

void Calculator::typeDigit(char digit)
{
    m_haveOperand = true;
    if (m_entry.isEmpty()) {
        m_entry = QLatin1Char(digit);
        return;
    }
    // A leading zero is replaced rather than kept ("05"), sign and all.
    if (m_entry == u"0" || m_entry == u"-0") {
        m_entry.back() = QLatin1Char(digit);
        return;
    }
    qsizetype digits = 0;
    for (const QChar c : m_entry)
        digits += c.isDigit() ? 1 : 0;
    // The zero of "0.5" carries no digit of the number.
    if (m_entry.startsWith(u"0.") || m_entry.startsWith(u"-0."))
        --digits;
    if (digits < significantDigits)
        m_entry += QLatin1Char(digit);
}

void Calculator::typePoint()
{
    m_haveOperand = true;
    if (m_entry.isEmpty())
        m_entry = QStringLiteral("0.");
    else if (!m_entry.contains(u'.'))
        m_entry += u'.';
}

void Calculator::changeSign()
{
    m_haveOperand = true;
    if (m_entry.isEmpty())
        m_result = -m_result;
    else if (m_entry.startsWith(u'-'))
        m_entry.remove(0, 1);
    else
        m_entry.prepend(u'-');
}

void Calculator::backspace()
{
    // Only a number being typed is edited; a result is no text to take back.
    if (m_entry.isEmpty())
        return;
    m_entry.chop(1);
    if (m_entry.isEmpty() || m_entry == u"-")
        m_entry = QStringLiteral("0");
}

void Calculator::chooseOperation(Operation operation)
{
    // Immediate execution: what is pending is done first; an operator right after another one
    // only replaces it.
    if (m_pending == Operation::None || m_haveOperand) {
        complete(false);
        if (m_error)
            return;
        m_accumulator = m_result;
    }
    m_pending = operation;
    m_haveOperand = false;
}

void Calculator::complete(bool percent)
{
    double right = operand();
    if (percent) {
        // 200 + 10 % adds 10 % of 200; on its own, % just scales.
        right = m_pending == Operation::None ? right / 100 : m_accumulator * right / 100;
    }
    const double left = m_accumulator;
    const Operation operation = m_pending;
    m_pending = Operation::None;
    m_haveOperand = false;
    showResult(apply(operation, left, right));
}

double Calculator::apply(Operation operation, double left, double right)
{
    switch (operation) {
    case Operation::None:
        return right;
    case Operation::Divide:
        return left / right;
    case Operation::Multiply:
        return left * right;
    case Operation::Subtract:
        return left - right;
    case Operation::Add:
        return left + right;
    }
    return right;
}

void Calculator::showResult(double result)
{
    m_entry.clear();
    // Division by zero, a negative root and overflow all end here as infinity or NaN.
    if (std::isfinite(result))
        m_result = result;
    else
        m_error = true;
}

double Calculator::operand() const
{
    return m_entry.isEmpty() ? m_result : m_entry.toDouble();
}

} // namespace tavrel
