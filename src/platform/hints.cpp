// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace tavrel {

namespace {

// Decides where tooltips appear and for how long. A dynamic property holds a widget's own setting,
// a lookup climbs from the widget towards its window, and an application-wide event filter applies
// the answer to tooltip events, while a proxy style sets the delay.
constexpr char showHintProperty[] = "tavrelShowHint";
constexpr int hintDelayMs = 500;
constexpr int hintDurationMs = 2500;

class HintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        if (hintInEffect(*widget) && !widget->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), widget->toolTip(), const_cast<QWidget*>(widget),
                               {}, hintDurationMs);
        else
            QToolTip::hideText();
        // Consumed even when nothing is shown, or the widget's own handling would still pop up the
        // tip.
        return true;
    }
};

class HintTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return hintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void setShowHint(QWidget& widget, bool show)
{
    widget.setProperty(showHintProperty, show);
}

void setParentShowHint(QWidget& widget)
{
    // An invalid QVariant removes the dynamic property, so hintInEffect passes this widget by and
    // asks its parent.
    widget.setProperty(showHintProperty, QVariant());
}

bool hintInEffect(const QWidget& widget)
{
    // The climb ends at the first window, so a dialog does not inherit from the window that owns
    // it.
    for (const QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant own = w->property(showHintProperty);
        if (own.isValid())
            return own.toBool();
    }
    return false;
}

void installHintPolicy(QObject& application)
{
    application.installEventFilter(new HintFilter(&application));
    QApplication::setStyle(new HintTimingStyle);
}

} // namespace tavrel
