// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fences/label_focus.h"

namespace tavrel {

// A link: its caption is a web address, opened in the desktop's browser on a click ("http://"
// put in front when it names no scheme). Blue and underlined; red while the mouse is over it or
// pressing it; the hand cursor throughout. It takes the focus as a plain widget does: only a
// screen reader's user gives it the focus, and a link has no text of its own for assistive
// technology.
class UrlLabel : public fences::PlainFocusLabel {
    Q_OBJECT
public:
    explicit UrlLabel(const QString& address, QWidget* parent = nullptr);

    // The address a click opens.
    [[nodiscard]] QUrl url() const;
    // Opens the address, as a click does.
    void openLink();
    [[nodiscard]] bool isHot() const { return m_hovered || m_pressed; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showState();

    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace tavrel
