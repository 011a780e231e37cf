// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/accessibility_activation.h"

#include <QAccessible>
#include <QList>

#include <utility>

namespace tavrel::fences {

namespace {

class Observer : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        for (void (*changed)(bool) : m_listeners)
            changed(active);
    }

    void add(void (*changed)(bool))
    {
        if (!m_listeners.contains(changed))
            m_listeners << changed;
    }

private:
    QList<void (*)(bool)> m_listeners;
};

} // namespace

void onAccessibilityActiveChanged(void (*changed)(bool active))
{
    // One observer for all, installed with the first listener: Qt keeps the pointer and never
    // lets it go.
    static Observer observer;
    if (static bool installed = false; !std::exchange(installed, true))
        QAccessible::installActivationObserver(&observer);
    observer.add(changed);
}

} // namespace tavrel::fences
