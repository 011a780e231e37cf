// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/accessibility_sieve.h"

#include <QAccessible>

namespace tavrel::fences {

namespace {

Sieve sieve = nullptr;
QAccessible::UpdateHandler previous = nullptr;

void sift(QAccessibleEvent* event)
{
    if (sieve(*event))
        return;
    // What passes goes on as it came: the earlier hook is put back for the one event, so that
    // Qt's own dispatch (the bridge, where there is no earlier hook) sends it.
    const QAccessible::UpdateHandler mine = QAccessible::installUpdateHandler(previous);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(mine);
}

} // namespace

void startSieving(Sieve next)
{
    sieve = next;
    previous = QAccessible::installUpdateHandler(&sift);
}

void stopSieving()
{
    QAccessible::installUpdateHandler(previous);
    previous = nullptr;
    sieve = nullptr;
}

} // namespace tavrel::fences
