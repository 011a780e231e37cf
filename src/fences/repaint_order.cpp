// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/repaint_order.h"

#include <QCoreApplication>

namespace tavrel::fences {

void postAfterRepaint(QObject& receiver, QEvent* event)
{
    // One step below the repaint request's priority.
    QCoreApplication::postEvent(&receiver, event, Qt::LowEventPriority - 1);
}

} // namespace tavrel::fences
