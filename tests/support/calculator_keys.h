// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The calculator's keys by one character each, so that key sequences read as typed.

#include "numeric/calculator.h"

#include <QChar>
#include <QtGlobal>

namespace tavrel::test {

// Key sequences are written one character a key: digits, '.', + - * / = %, 's' square root,
// 'r' reciprocal, 'n' sign change, 'b' backspace, 'c' clear.
inline Calculator::Key keyFor(QChar c)
{
    using Key = Calculator::Key;
    if (c >= u'0' && c <= u'9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (c.unicode() - u'0'));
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
        qFatal("no key for '%c'", char(c.unicode()));
    }
}

} // namespace tavrel::test
