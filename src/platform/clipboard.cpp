// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <stdexcept>

namespace tavrel {

// Puts text on the desktop clipboard through one shared instance, treating a simulated busy state
// like a missing clipboard.
void SystemClipboard::setText(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_busy || !clipboard)
        throw std::runtime_error("Cannot open clipboard");
    clipboard->setText(QString::fromStdString(text));
}

SystemClipboard& systemClipboard()
{
    // Built on the first call; a busy flag set here reaches later callers.
    static SystemClipboard clipboard;
    return clipboard;
}

} // namespace tavrel
