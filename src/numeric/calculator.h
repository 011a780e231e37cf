// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The numeric field's drop-down calculator, without the widgets: a pocket calculator with
// immediate execution, so 2 + 3 * 4 = gives 20, not 14. Kept apart from the popup so that its
// arithmetic can be driven from key tables.

#include <QChar>
#include <QString>

namespace tavrel {

class Calculator {
public:
    enum class Key {
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        Decimal,
        Sign,
        Divide,
        Multiply,
        Subtract,
        Add,
        Sqrt,
        Percent,
        Reciprocal,
        Equals,
        Backspace,
        Clear,
    };

    // The calculator opens showing `start` as a finished number: the first digit typed replaces
    // it, an operator works on it.
    explicit Calculator(double start);

    // Division by zero, the root of a negative number or a result too large for a double puts
    // the calculator in the error state, where every key but Clear is ignored.
    void press(Key key);

    // The display: the number being typed as typed, or else the last result with up to 15
    // significant digits; no grouping, integers without a decimal separator, "Error" in the
    // error state.
    [[nodiscard]] QString display(QChar decimalSeparator) const;
    [[nodiscard]] bool isError() const { return m_error; }
    // The number on the display (as rounded there, so that 0.1 + 0.2 gives 0.3); 0 in the error
    // state.
    [[nodiscard]] double value() const;

private:
    enum class Operation { None, Divide, Multiply, Subtract, Add };

    void typeDigit(char digit);
    void typePoint();
    void changeSign();
    void backspace();
    void chooseOperation(Operation operation);
    void complete(bool percent);
    void showResult(double result);
    [[nodiscard]] double operand() const;
    [[nodiscard]] static double apply(Operation operation, double left, double right);

    double m_accumulator = 0; // left operand of the pending operation
    Operation m_pending = Operation::None;
    // Whether the display holds a right operand (typed, or made by sqrt, 1/x or the sign key)
    // since the last operator; an operator pressed while it does not replaces the last one.
    bool m_haveOperand = false;
    double m_result = 0; // shown while nothing is being typed
    QString m_entry;     // the number being typed, '.' as separator; empty when none is
    bool m_error = false;
};

} // namespace tavrel
