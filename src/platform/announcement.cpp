// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/announcement.h"

#include <QAccessible>
#include <QWidget>

namespace tavrel {

void reportFocus(QWidget& widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void reportExpanded(QWidget& popup)
{
    if (!QAccessible::isActive())
        return;
    const QAccessibleInterface* self = QAccessible::queryAccessibleInterface(&popup);
    QAccessibleInterface* opener = self ? self->parent() : nullptr;
    if (!opener || !opener->object() || !opener->state().expandable)
        return;
    QAccessible::State expanded;
    expanded.expanded = true;
    QAccessibleStateChangeEvent event(opener->object(), expanded);
    QAccessible::updateAccessibility(&event);
}

Announcement::Announcement(QWidget& window) : QObject(&window), m_window(&window) {}

void Announcement::announce(const QString& text)
{
    m_text = text;
    if (!QAccessible::isActive())
        return;
    // A screen reader keeps the names it has read; the name change makes it read this one
    // afresh when the showing makes it speak.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace tavrel
