// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: a window's accessible name taken from its caption ourselves, also before it is shown.
// What Qt does: QAccessibleWidget::text (widgets/accessible/qaccessiblewidget.cpp) names a
//   window without an accessible name by its window title up to Qt 6.10; Qt 6.11 names it by
//   its platform window's title, and a window not shown yet has no platform window, so the
//   hidden windows the program makes at the start go nameless. Needed from Qt 6.11 on; before,
//   it gives what Qt gives.
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine,
//   offscreen), Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_window_name.cpp

#include <QString>

class QWidget;

namespace tavrel::fences {

// The name assistive technology gives `window`: its accessible name, else its caption.
[[nodiscard]] QString accessibleWindowName(const QWidget& window);

} // namespace tavrel::fences
