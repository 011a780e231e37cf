// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "numeric/numeric_text.h"
#include "register/ports.h"

#include <QLineEdit>

#include <optional>

class QToolButton;

namespace tavrel {

class CalculatorPopup;

// The decimal entry field with its drop-down calculator.
//
// It holds a number, `value`, kept within minValue..maxValue. Setting it rewrites the text;
// reading it parses the text and clamps the result (unparsable text reads as minValue).
// `changed` fires synchronously exactly when the text changes, except when the focus enters or
// leaves: those rewrite the text from the value silently. A printable key is refused with a beep
// unless the text it makes could become a number in range; an unparsable paste or drop is undone
// with a beep; leaving the field while its text is unparsable raises an error and keeps the focus.
// Unfocused, the field paints its value grouped by thousands.
class CalcEdit : public QLineEdit, public NumericField {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget* parent = nullptr);
    ~CalcEdit() override;

    [[nodiscard]] double value() const override;
    void setValue(double value) override;
    void setZeroEmpty(bool zeroEmpty) override;
    void setMaxLength(int maxLength) override;
    void setMinValue(double minValue) override;
    void setMaxValue(double maxValue) override;
    void setDecimalPlaces(int decimalPlaces);

    [[nodiscard]] double minValue() const { return m_minValue; }
    [[nodiscard]] double maxValue() const { return m_maxValue; }
    [[nodiscard]] bool zeroEmpty() const { return m_zeroEmpty; }
    [[nodiscard]] int decimalPlaces() const { return m_decimalPlaces; }
    // The longest text that typing or a paste may make. QLineEdit's own limit stays off: it would
    // also cut what the program writes, a calculator's result among it.
    [[nodiscard]] int maxLength() const { return m_maxLength; }

    // The value the text stands for.
    [[nodiscard]] double textValue() const;
    [[nodiscard]] bool textParses() const;
    // What the field shows: the text as it is while the user works in it, else the value
    // grouped by thousands.
    [[nodiscard]] QString paintedText() const;

    void openCalculator();
    [[nodiscard]] CalculatorPopup* calculator() const { return m_popup; }
    [[nodiscard]] QToolButton* dropDownButton() const { return m_dropButton; }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] numtext::Separators separators() const;
    [[nodiscard]] QString textFor(double value) const;
    void setEditText(const QString& text);
    void rewriteSilently();
    // Typed text must leave a number being typed within the field's limits; pasted or dropped
    // text only a number.
    enum class Entry { Typed, Pasted };
    // Characters [from, to) of the text, which an entry replaces.
    struct Range {
        int from;
        int to;
    };
    // The one place where text entering the field meets its rule, by whatever way it comes: what
    // of `inserted` may replace `range`, or nothing, after a beep.
    [[nodiscard]] std::optional<QString> admit(const QString& inserted, Entry entry,
                                               Range range) const;
    [[nodiscard]] Range selectedRange() const;
    void pasteText(const QString& clip);
    [[nodiscard]] double bounded(double value) const;
    void acceptCalculator(double result);
    void refuseToLeave();

    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_zeroEmpty = true;
    int m_decimalPlaces = 2;
    int m_maxLength = 32767;  // QLineEdit's own default
    bool m_rewriting = false; // a focus rewrite, which raises no change event
    bool m_editing = false;   // the user is working in the field: paint the text as it is
    QToolButton* m_dropButton;
    CalculatorPopup* m_popup = nullptr;
};

} // namespace tavrel
