// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The numeric field's drop-down calculator: a small popup window under the field with a display
// and a grid of keys, opened on the field's number and handing back a result or nothing.
//
// Keyboard while open:
//   0-9                  digits
//   . and ,              decimal separator (as does the locale's own separator)
//   + - * /              operations
//   Enter, Return, =     compute and accept
//   %                    percent, then accept
//   Backspace            take back the last typed character
//   Delete, C            clear
//   R                    reciprocal (1/x)
//   @, Q                 square root
//   F9                   change sign
//   Esc                  cancel
//
// Keys carry object names "calcKey_<name>" ("calcKey_7", "calcKey_Add", "calcKey_Equals", ...,
// after the names in Calculator::Key, digits by their figure), the display "calcDisplay".

#include "numeric/calculator.h"

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QHideEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QToolButton;

namespace tavrel {

class CalculatorPopup : public QWidget {
    Q_OBJECT

public:
    // The owner parents the popup only for its lifetime; the popup is a window of its own. Keep
    // one popup and reuse it; if it must go, deleteLater() it, since it emits its signals from
    // inside its own event handlers.
    explicit CalculatorPopup(QWidget* owner = nullptr);

    // Shows the popup on `value`, just below `anchorGlobal` (the field, in global coordinates)
    // and left-aligned to it, or above it when there is no room below, always on the screen.
    // A press inside `buttonGlobal`, the owner's drop-down button, accepts instead of
    // cancelling: clicking the button a second time closes the calculator with its result.
    void open(double value, QChar decimalSeparator, const QRect& anchorGlobal,
              const QRect& buttonGlobal);

    [[nodiscard]] const Calculator& calculator() const { return m_calculator; }
    // What the display shows.
    [[nodiscard]] QString displayText() const;

    // What a click on a key does; "=" and "%" accept, unless they run into an error.
    void press(Calculator::Key key);

    // Where a popup of `size` goes for `anchor` within the screen's `available` area.
    [[nodiscard]] static QPoint placement(const QSize& size, const QRect& anchor,
                                          const QRect& available);

signals:
    // Enter, "=", "%" or the owner's button, once the pending operation is done. When that runs
    // into an error, the popup beeps and stays open showing "Error"; accepting that closes it
    // with a beep and cancelled() instead.
    void accepted(double value);
    // Esc, a press outside the popup (but for the owner's button), or the popup hidden by
    // anything else. Either comes after the popup has hidden itself, exactly one per close.
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Outcome { Shown, RanIntoError, Accepted };

    // What a key does, however it came, and how it ended.
    Outcome run(Calculator::Key key);
    // A key typed on the keyboard, which a screen reader has already echoed.
    void type(Calculator::Key key);
    QToolButton* addKey(Calculator::Key key, const QString& name, const QString& label, int row,
                        int column, int rowSpan = 1, int columnSpan = 1);
    // Closes with the calculator's number, or, when it shows Error, beeps and cancels.
    void accept();
    void finish(bool withResult);
    // Tells assistive technology that the button it hangs under has collapsed, and that the keys
    // are back with the owner.
    void reportClosed();

    Calculator m_calculator{0};
    QChar m_decimalSeparator = u'.';
    QRect m_button;
    QLabel* m_display = nullptr;
    QToolButton* m_decimalKey = nullptr;
    bool m_open = false;
    // Hidden from outside, with cancelled() still to be emitted.
    bool m_cancelPending = false;
};

} // namespace tavrel
