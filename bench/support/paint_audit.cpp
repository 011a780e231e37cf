// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/paint_audit.h"

#include "support/operations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace tavrel::bench {

namespace {

// What a control shows as text; controls without one (a plain widget) have none.
QString shownText(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->displayText();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    return widget.isWindow() ? widget.windowTitle() : QString();
}

bool isControl(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget);
}

} // namespace

QString widgetName(const QWidget& widget)
{
    if (!widget.objectName().isEmpty()) {
        const QWidget* window = widget.window();
        return window == &widget ? widget.objectName()
                                 : window->objectName() + '.' + widget.objectName();
    }
    const QPoint at = widget.mapTo(widget.window(), QPoint());
    return QStringLiteral("%1@%2,%3").arg(widget.metaObject()->className()).arg(at.x()).arg(at.y());
}

PaintAudit::PaintAudit(QList<QWidget*> windows) : windows(std::move(windows))
{
    qApp->installEventFilter(this);
}

PaintAudit::~PaintAudit()
{
    qApp->removeEventFilter(this);
}

bool PaintAudit::watches(const QWidget& widget) const
{
    return windows.contains(widget.window());
}

bool PaintAudit::eventFilter(QObject* watched, QEvent* event)
{
    if (!counting || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!watches(*widget))
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (!paints.contains(widget))
            order << widget;
        ++paints[widget];
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        focusMoved[widget] = true;
        break;
    case QEvent::Show:
        if (widget->isWindow())
            shownWindows << widget;
        break;
    default:
        break;
    }
    return false;
}

PaintReport PaintAudit::run(const std::function<void()>& operation, const QList<QWidget*>& clicked)
{
    settle();
    QHash<QWidget*, QString> before;
    for (QWidget* window : windows) {
        before[window] = shownText(*window);
        for (QWidget* child : window->findChildren<QWidget*>())
            before[child] = shownText(*child);
    }
    order.clear();
    paints.clear();
    focusMoved.clear();
    shownWindows.clear();

    counting = true;
    operation();
    settle();
    counting = false;

    PaintReport report;
    for (const QPointer<QWidget>& widget : order) {
        if (!widget)
            continue;
        const int count = paints.value(widget);
        report.paints += count;
        const QString name = widgetName(*widget);
        report.painted << (count > 1 ? QStringLiteral("%1 x%2").arg(name).arg(count) : name);
        const bool changed = shownText(*widget) != before.value(widget);
        const bool excused = clicked.contains(widget) || focusMoved.value(widget) ||
                             shownWindows.contains(widget->window());
        if (isControl(*widget) && !changed && !excused)
            report.needless << name;
    }
    return report;
}

} // namespace tavrel::bench
