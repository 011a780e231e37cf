// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few things the register needs from the windows. The platform layer implements them on
// Qt; tests may implement them with plain objects.

#include <string>

namespace tavrel {

// A text shown in a control. Setting the text it already holds does nothing.
class TextView {
public:
    virtual ~TextView() = default;
    virtual void showText(const std::string& text) = 0;
};

// The edit that shows one bit.
class CellView : public TextView {
public:
    // Read-only, with the hand-point cursor: a click inverts the bit, typing changes nothing.
    virtual void makeBitCell() = 0;
};

// The decimal field: the hand-over point of the change loop. Setting `value` raises the field's
// change event, synchronously, exactly when its text changes.
class NumericField {
public:
    virtual ~NumericField() = default;
    // The number the text stands for, clamped to the range; the minimum when it stands for none.
    [[nodiscard]] virtual double value() const = 0;
    virtual void setValue(double value) = 0;
    virtual void setZeroEmpty(bool zeroEmpty) = 0;
    virtual void setMaxLength(int maxLength) = 0;
    virtual void setMinValue(double minValue) = 0;
    virtual void setMaxValue(double maxValue) = 0;
};

// Replaces the clipboard's whole content with plain text; throws std::runtime_error with the
// message "Cannot open clipboard" when the clipboard cannot be opened.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
};

} // namespace tavrel
