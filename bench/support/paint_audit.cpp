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
    // displayText() is what the field draws, which differs from text() under an echo mode that
    // hides the input.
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
    // Only these classes can be reported as needless; paints of plain widgets and windows are
    // still counted.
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
    // The place is measured from the window's top left corner, so it does not depend on how deeply
    // the widget is nested.
    const QPoint at = widget.mapTo(widget.window(), QPoint());
    return QStringLiteral("%1@%2,%3").arg(widget.metaObject()->className()).arg(at.x()).arg(at.y());
}

PaintAudit::PaintAudit(QList<QWidget*> windows) : m_windows(std::move(windows))
{
    // A filter on the application sees events before their receivers do, for widgets of every
    // window, hence the check in watches().
    qApp->installEventFilter(this);
}

PaintAudit::~PaintAudit()
{
    qApp->removeEventFilter(this);
}

bool PaintAudit::watches(const QWidget& widget) const
{
    // Tests the nearest window, so a dialog owned by a watched window counts only if it is listed
    // itself.
    return m_windows.contains(widget.window());
}

bool PaintAudit::eventFilter(QObject* watched, QEvent* event)
{
    // The type test also makes the static_cast below valid.
    if (!m_counting || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!watches(*widget))
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // Must come before the increment, which creates the key and would hide the first paint.
        if (!m_paints.contains(widget))
            m_order << widget;
        ++m_paints[widget];
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_focusMoved[widget] = true;
        break;
    case QEvent::Show:
        // Children get Show events as well; only the window is noted, and run() excuses all
        // controls in it.
        if (widget->isWindow())
            m_shownWindows << widget;
        break;
    default:
        break;
    }
    // Returning false passes the event on, so the widget still paints.
    return false;
}

PaintReport PaintAudit::run(const std::function<void()>& operation, const QList<QWidget*>& clicked)
{
    // Delivers repaints left from earlier work, which would otherwise be counted against this
    // operation.
    settle();
    QHash<QWidget*, QString> before;
    for (QWidget* window : m_windows) {
        before[window] = shownText(*window);
        for (QWidget* child : window->findChildren<QWidget*>())
            before[child] = shownText(*child);
    }
    m_order.clear();
    m_paints.clear();
    m_focusMoved.clear();
    m_shownWindows.clear();

    m_counting = true;
    operation();
    // Still counting, because widgets usually only schedule a repaint during the operation and
    // paint here.
    settle();
    m_counting = false;

    PaintReport report;
    for (const QPointer<QWidget>& widget : m_order) {
        // The pointer turns null when the operation deletes the widget; its paints are then left
        // out of the report.
        if (!widget)
            continue;
        const int count = m_paints.value(widget);
        report.paints += count;
        const QString name = widgetName(*widget);
        report.painted << (count > 1 ? QStringLiteral("%1 x%2").arg(name).arg(count) : name);
        // Compares only the start and the end, so a text changed and then restored counts as
        // unchanged. A widget created meanwhile is compared with an empty string.
        const bool changed = shownText(*widget) != before.value(widget);
        const bool excused = clicked.contains(widget) || m_focusMoved.value(widget) ||
                             m_shownWindows.contains(widget->window());
        if (isControl(*widget) && !changed && !excused)
            report.needless << name;
    }
    return report;
}

} // namespace tavrel::bench
