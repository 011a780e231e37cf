// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Counts the paint events each widget gets while one operation runs and finds needless ones: a
// control repainted although its text did not change, and nothing else about it did (it was not
// clicked, did not gain or lose the focus, and its window was not just shown).

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tavrel::bench {

struct PaintReport {
    int paints = 0;       // paint events in the watched windows
    QStringList painted;  // "Name" or "Name x2", in the order first painted
    QStringList needless; // controls repainted with nothing of theirs changed
};

class PaintAudit : public QObject {
public:
    explicit PaintAudit(QList<QWidget*> windows);
    ~PaintAudit() override;

    // Runs `operation`, then lets the repaint happen, counting meanwhile. `clicked` are the
    // controls the operation clicks: their pressed look is a change of their own.
    PaintReport run(const std::function<void()>& operation, const QList<QWidget*>& clicked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool watches(const QWidget& widget) const;

    QList<QWidget*> m_windows;
    bool m_counting = false;
    QList<QPointer<QWidget>> m_order;
    QHash<QWidget*, int> m_paints;
    QHash<QWidget*, bool> m_focusMoved;
    QList<QWidget*> m_shownWindows;
};

// The widget's name for a report: its object name, or its class and place when it has none.
[[nodiscard]] QString widgetName(const QWidget& widget);

} // namespace tavrel::bench
