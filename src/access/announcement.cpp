// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/announcement.h"

#include <QAccessible>
#include <QWidget>

namespace tavrel {

Announcement::Announcement(QWidget& window) : QObject(&window), m_window(&window) {}

void Announcement::announce(const QString& text)
{
    m_text = text;
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, which a screen reader speaks as it comes, without the word
    // "notification" before it.
    QAccessibleAnnouncementEvent announcement(m_window, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // A screen reader keeps the names it has read; the name change makes it read this one
    // afresh when the showing makes it speak.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace tavrel
