// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "register/ports.h"

#include <QLineEdit>

namespace tavrel {

// A single-line edit as the windows use it: setting the text it already holds does nothing,
// `changed` fires once, synchronously, whenever the text does change, and `clicked` fires when a
// left press on it is released inside it (once for a double-click; no key fires it). A press
// gives it keyboard focus even when it is not a tab stop.
class Edit : public QLineEdit, public CellView {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    void setEditText(const QString& text);
    void showText(const std::string& text) override;
    void makeBitCell() override;

    // Whether the selection disappears when the edit loses the focus (the line edit's habit).
    void setHideSelection(bool hide) { m_hideSelection = hide; }

    // A bit cell shows one digit, which a click inverts: assistive technology meets a check box,
    // checked while the digit is 1, and hears when it flips.
    void presentAsCheckBox() { m_checkBox = true; }
    [[nodiscard]] bool presentsAsCheckBox() const { return m_checkBox; }

signals:
    void changed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Qt hands the second press of a double-click over as a double-click event, not a press, so
    // a double-click clicks once.
    bool m_pressed = false;
    bool m_hideSelection = true;
    bool m_checkBox = false;
};

} // namespace tavrel
