// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/keyboard_reach.h"

#include "platform/buttons.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/url_label.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

const char* const reachedProperty = "tavrelReachedByKeyboard";

bool isCell(const QObject* object)
{
    const auto* edit = qobject_cast<const Edit*>(object);
    return edit && edit->presentsAsCheckBox();
}

// Space and Enter click the focused cell, tool button or link.
class KeyClicker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        if (auto* cell = qobject_cast<Edit*>(watched))
            emit cell->clicked();
        else if (auto* button = qobject_cast<SpeedButton*>(watched))
            button->click();
        else if (auto* link = qobject_cast<UrlLabel*>(watched))
            link->openLink();
        return true;
    }
};

KeyClicker& keyClicker()
{
    static auto* clicker = new KeyClicker(qApp);
    return *clicker;
}

// Where a control stands in its window, for the screen order.
std::pair<int, int> place(const QWidget& window, const QWidget& control)
{
    const QPoint at = control.mapTo(&window, QPoint(0, 0));
    return {at.y(), at.x()};
}

class Observer : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<Form*>(window) && window->isVisible())
                reachByKeyboard(*window);
        }
    }
};

} // namespace

void reachByKeyboard(QWidget& window)
{
    if (!QAccessible::isActive() || window.property(reachedProperty).toBool())
        return;
    window.setProperty(reachedProperty, true);

    // Tab reaches them all; a mouse click focuses what it focused before, and no more.
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const bool clicked = isCell(control) || qobject_cast<SpeedButton*>(control) ||
                             qobject_cast<UrlLabel*>(control);
        if (clicked || qobject_cast<QLineEdit*>(control))
            control->setFocusPolicy(Qt::FocusPolicy(control->focusPolicy() | Qt::TabFocus));
        if (clicked)
            control->installEventFilter(&keyClicker());
    }

    QList<QWidget*> chain;
    for (QWidget* control : controls) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->window() == &window &&
            !control->focusProxy())
            chain << control;
    }
    std::stable_sort(chain.begin(), chain.end(), [&window](QWidget* a, QWidget* b) {
        return place(window, *a) < place(window, *b);
    });
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void reachByKeyboardWhenActive()
{
    static Observer observer;
    QAccessible::installActivationObserver(&observer);
}

} // namespace tavrel
