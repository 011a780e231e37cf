// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/window_name.h"

#include <QWidget>

namespace tavrel::fences {

QString accessibleWindowName(const QWidget& window)
{
    return window.accessibleName().isEmpty() ? window.windowTitle() : window.accessibleName();
}

} // namespace tavrel::fences
