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
        setEditText(textFor(bounded(std::isnan(value) ? minValue_ : value)));
    }
    void setZeroEmpty(bool zeroEmpty) override
    {
        if (zeroEmpty == zeroEmpty_)
            return;
        zeroEmpty_ = zeroEmpty;
        setEditText(textFor(value()));
    }
    void setMaxLength(int maxLength) override { maxLength_ = maxLength; }
    void setMinValue(double minValue) override
    {
        if (minValue == minValue_)
            return;
        minValue_ = minValue;
        setValue(value());
    }
    void setMaxValue(double maxValue) override
    {
        if (maxValue == maxValue_)
            return;
        maxValue_ = maxValue;
        setValue(value());
    }

    [[nodiscard]] QString text() const { return text_; }
    [[nodiscard]] double textValue() const
    {
        bool ok = false;
        const double number = text_.toDouble(&ok);
        return bounded(ok ? number : minValue_);
    }
    [[nodiscard]] double minValue() const { return minValue_; }
    [[nodiscard]] double maxValue() const { return maxValue_; }
    [[nodiscard]] bool zeroEmpty() const { return zeroEmpty_; }
    [[nodiscard]] int maxLength() const { return maxLength_; }
    // No keyboard reaches a fake: its text is always the one set.
    [[nodiscard]] bool hasFocus() const { return false; }

    std::function<void()> onChange;
    int changes = 0; // how many times the text changed

private:
    [[nodiscard]] double bounded(double value) const
    {
        // Equal bounds mean no range at all, as before the register sets one.
        return maxValue_ == minValue_ ? value : std::clamp(value, minValue_, maxValue_);
    }
    [[nodiscard]] QString textFor(double value) const
    {
        return zeroEmpty_ && value == 0 ? QString() : QString::number(value, 'f', 0);
    }
    void setEditText(const QString& text)
    {
        if (text == text_)
            return;
        text_ = text;
        ++changes;
        if (onChange)
            onChange();
    }

    QString text_;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool zeroEmpty_ = true;
    int maxLength_ = 0;
};

// The hexadecimal edit, or a bit cell.
class FakeText : public CellView {
public:
    void showText(const std::string& text) override { text_ = QString::fromStdString(text); }
    void makeBitCell() override { bitCell = true; }
    [[nodiscard]] QString text() const { return text_; }
    void setEditText(const QString& text) { text_ = text; }

    bool bitCell = false;

private:
    QString text_;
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
