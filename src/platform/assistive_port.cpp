// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/assistive_port.h"

#include <QLineEdit>

namespace tavrel {

namespace {

// Holds one process-wide port pointer and routes text writes, focus, expansion, announcements and
// activation through it. Until installAssistivePort() has run, text goes straight to the field's
// setText() and the reports do nothing, so callers need no check of their own.
AssistivePort*& installed()
{
    static AssistivePort* port = nullptr;
    return port;
}

void write(QLineEdit& field, const QString& text, AssistivePort::Shown shown)
{
    if (AssistivePort* port = installed())
        port->write(field, text, shown);
    else
        field.setText(text);
}

} // namespace

// Only the address is kept, so the port must outlive later calls here; installing again replaces
// it.
void installAssistivePort(AssistivePort& port)
{
    installed() = &port;
}

void writeText(QLineEdit& field, const QString& text)
{
    write(field, text, AssistivePort::Shown::AsText);
}

// Differs from writeText() only in the tag the port receives; with no port the two act alike.
void writeUntoldText(QLineEdit& field, const QString& text)
{
    write(field, text, AssistivePort::Shown::AsCheckBox);
}

void reportFocus(QWidget& widget)
{
    if (AssistivePort* port = installed())
        port->focusMoved(widget);
}

void reportExpanded(QWidget& popup)
{
    if (AssistivePort* port = installed())
        port->expandedChanged(popup);
}

void addAnnouncement(QWidget& window)
{
    if (AssistivePort* port = installed())
        port->addAnnouncement(window);
}

void announce(QWidget& window, const QString& text)
{
    if (AssistivePort* port = installed())
        port->announce(window, text);
}

void reportActivation(Form& window)
{
    if (AssistivePort* port = installed())
        port->activating(window);
}

} // namespace tavrel
