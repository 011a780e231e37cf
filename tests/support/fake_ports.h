// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Plain objects behind the register's ports, holding what a window's controls would show: the
// register's tests run on them without a display or a widget.

#include "register/ports.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace tavrel::test {

// The decimal field as the port describes it, with no decimal places: `value` is the text's
// number clamped to the range (the minimum when the text is empty or not a number); `onChange`
// runs, synchronously, exactly when the text changes.
class FakeField : public NumericField {
public:
    [[nodiscard]] double value() const override { return textValue(); }
    void setValue(double value) override
    {
        setEditText(textFor(bounded(std::isnan(value) ? m_minValue : value)));
    }
    void setZeroEmpty(bool zeroEmpty) override
    {
        if (zeroEmpty == m_zeroEmpty)
            return;
        m_zeroEmpty = zeroEmpty;
        setEditText(textFor(value()));
    }
    void setMaxLength(int maxLength) override { m_maxLength = maxLength; }
    void setMinValue(double minValue) override
    {
        if (minValue == m_minValue)
            return;
        m_minValue = minValue;
        setValue(value());
    }
    void setMaxValue(double maxValue) override
    {
        if (maxValue == m_maxValue)
            return;
        m_maxValue = maxValue;
        setValue(value());
    }

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] double textValue() const
    {
        bool ok = false;
        const double number = m_text.toDouble(&ok);
        return bounded(ok ? number : m_minValue);
    }
    [[nodiscard]] double minValue() const { return m_minValue; }
    [[nodiscard]] double maxValue() const { return m_maxValue; }
    [[nodiscard]] bool zeroEmpty() const { return m_zeroEmpty; }
    [[nodiscard]] int maxLength() const { return m_maxLength; }
    // No keyboard reaches a fake: its text is always the one set.
    [[nodiscard]] bool hasFocus() const { return false; }

    std::function<void()> onChange;
    int changes = 0; // how many times the text changed

private:
    [[nodiscard]] double bounded(double value) const
    {
        // Equal bounds mean no range at all, as before the register sets one.
        return m_maxValue == m_minValue ? value : std::clamp(value, m_minValue, m_maxValue);
    }
    [[nodiscard]] QString textFor(double value) const
    {
        return m_zeroEmpty && value == 0 ? QString() : QString::number(value, 'f', 0);
    }
    void setEditText(const QString& text)
    {
        if (text == m_text)
            return;
        m_text = text;
        ++changes;
        if (onChange)
            onChange();
    }

    QString m_text;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_zeroEmpty = true;
    int m_maxLength = 0;
};

// The hexadecimal edit, or a bit cell.
class FakeText : public CellView {
public:
    void showText(const std::string& text) override { m_text = QString::fromStdString(text); }
    void makeBitCell() override { bitCell = true; }
    [[nodiscard]] QString text() const { return m_text; }
    void setEditText(const QString& text) { m_text = text; }

    bool bitCell = false;

private:
    QString m_text;
};

// The clipboard; while `busy`, it cannot be opened.
class FakeClipboard : public Clipboard {
public:
    void setText(const std::string& text) override
    {
        if (busy)
            throw std::runtime_error("Cannot open clipboard");
        this->text = QString::fromStdString(text);
    }

    QString text;
    bool busy = false;
};

} // namespace tavrel::test
