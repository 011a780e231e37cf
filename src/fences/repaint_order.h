// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: a window repaints before an event posted below Qt::LowEventPriority runs
// What Qt does: QWidget::update() paints nothing at once; the repaint manager posts one
//   QEvent::UpdateRequest to the window at Qt::LowEventPriority and paints when it arrives
//   (QWidgetRepaintManager::sendUpdateRequest, qwidgetrepaintmanager.cpp). The priority is not
//   documented; that posted events run by priority, and in posting order within one, is.
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine),
//   Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_repaint_order.cpp

class QEvent;
class QObject;

namespace tavrel::fences {

// Posts `event` to `receiver` to run from the event loop after every other posted event, the
// repaints that the widgets have requested by then included, and before any later posted
// after-repaint event.
void postAfterRepaint(QObject& receiver, QEvent* event);

} // namespace tavrel::fences
