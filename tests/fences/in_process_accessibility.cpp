// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_fences/in_process_accessibility.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace tavrel::test::fences {

// Both functions pass straight on to Qt, the switch to the platform's accessibility object and the
// handler to QAccessible.
void setAssistiveTechnologyActive(bool active)
{
    // The platform integration exists only once a QGuiApplication has been made.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

QAccessible::UpdateHandler hearAccessibilityEvents(QAccessible::UpdateHandler handler)
{
    return QAccessible::installUpdateHandler(handler);
}

} // namespace tavrel::test::fences
