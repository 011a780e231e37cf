// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/buttons.h"

#include "platform/look.h"

#include <QKeyEvent>

namespace tavrel {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setCaption(const QString& caption, const QColor& color, const QFont& font)
{
    setText(caption);
    setFont(font);
    setTextColor(*this, color);
}

void SpeedButton::setGlyph(Glyph glyph)
{
    setIcon(glyphIcon(glyph));
    setIconSize(glyphSize(glyph));
}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad comes with the keypad modifier and clicks all the same.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace tavrel
