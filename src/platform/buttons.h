// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resources/glyphs.h"

#include <QPushButton>
#include <QToolButton>

namespace tavrel {

// A tool button that never takes the focus; every left press released inside it is a click,
// so a double-click clicks twice.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    // The face: a caption in a colour and font, or a glyph.
    void setCaption(const QString& caption, const QColor& color, const QFont& font);
    void setGlyph(Glyph glyph);
};

// A push button that takes the focus when clicked and clicks on Space, Enter or Return. It is
// never a default button: Enter elsewhere in its window does not press it.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tavrel
