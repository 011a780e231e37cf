// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/keyboard_reach.h"

#include "platform/buttons.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/url_label.h"

#include "fences/accessibility_activation.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

bool isCell(const QObject* object)
{
    const auto* edit = qobject_cast<const Edit*>(object);
    return edit && edit->presentsAsCheckBox();
}

void click(QObject* control)
{
    if (auto* cell = qobject_cast<Edit*>(control))
        emit cell->clicked();
    else if (auto* button = qobject_cast<SpeedButton*>(control))
        button->click();
    else if (auto* link = qobject_cast<UrlLabel*>(control))
        link->openLink();
}

// Space, Return and Enter click the focused cell, tool button or link once, as they click a
// button: Space on its release after a press on the same control (a tool button takes Space
// itself, and shows itself pressed while it is held), Return and Enter on the press. A key held
// down clicks no more, and with a modifier (Ctrl+Enter) it clicks nothing.
class KeyClicker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool space = key->key() == Qt::Key_Space;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad comes with the keypad modifier.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((!space && !enter) || !plain || (space && qobject_cast<SpeedButton*>(watched)))
            return QObject::eventFilter(watched, event);
        if (key->isAutoRepeat())
            return true;
        if (enter) {
            if (press)
                click(watched);
        } else if (press) {
            m_spacePressed = watched;
        } else if (m_spacePressed == watched) {
            m_spacePressed = nullptr;
            click(watched);
        }
        return true;
    }

private:
    QPointer<QObject> m_spacePressed; // where Space went down, and has not come up yet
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

// The controls of `window` that Tab stops at, in the order it does.
QList<QWidget*> tabStops(QWidget& window)
{
    QList<QWidget*> stops;
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &window && !w->focusProxy())
            stops << w;
    }
    return stops;
}

// What opening a window to the keyboard changed, to be put back when assistive technology goes.
struct Reach {
    QPointer<QWidget> window;
    QList<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> policies; // as they were
    QList<QPointer<QWidget>> tabOrder;                             // the tab stops, as they were
    QList<QPointer<QWidget>> clicked;                              // what the key clicker watches
};

QList<Reach>& reaches()
{
    static QList<Reach> list;
    return list;
}

bool reached(const QWidget& window)
{
    return std::any_of(reaches().cbegin(), reaches().cend(),
                       [&window](const Reach& reach) { return reach.window == &window; });
}

void setTabOrder(const QList<QWidget*>& order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void withdraw(const Reach& reach)
{
    for (const auto& [control, policy] : reach.policies) {
        if (control)
            control->setFocusPolicy(policy);
    }
    for (const QPointer<QWidget>& control : reach.clicked) {
        if (control)
            control->removeEventFilter(&keyClicker());
    }
    QList<QWidget*> order;
    for (const QPointer<QWidget>& control : reach.tabOrder) {
        if (control)
            order << control;
    }
    setTabOrder(order);
}

void accessibilityActiveChanged(bool active)
{
    if (!active) {
        const QList<Reach> gone = std::exchange(reaches(), {});
        for (const Reach& reach : gone)
            withdraw(reach);
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Form*>(window) && window->isVisible())
            reachByKeyboard(*window);
    }
}

} // namespace

void reachByKeyboard(QWidget& window)
{
    if (!QAccessible::isActive() || reached(window))
        return;
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    Reach reach{&window, {}, {}, {}};
    for (QWidget* stop : tabStops(window))
        reach.tabOrder << stop;

    // Tab reaches them all; a mouse click focuses what it focused before, and no more.
    for (QWidget* control : controls) {
        const bool clicked = isCell(control) || qobject_cast<SpeedButton*>(control) ||
                             qobject_cast<UrlLabel*>(control);
        const Qt::FocusPolicy policy = control->focusPolicy();
        if ((clicked || qobject_cast<QLineEdit*>(control)) && !(policy & Qt::TabFocus)) {
            reach.policies.append({control, policy});
            control->setFocusPolicy(Qt::FocusPolicy(policy | Qt::TabFocus));
        }
        if (clicked) {
            control->installEventFilter(&keyClicker());
            reach.clicked << control;
        }
    }

    QList<QWidget*> chain = tabStops(window);
    std::stable_sort(chain.begin(), chain.end(), [&window](QWidget* a, QWidget* b) {
        return place(window, *a) < place(window, *b);
    });
    setTabOrder(chain);
    reaches() << reach;
}

void reachByKeyboardWhenActive()
{
    fences::onAccessibilityActiveChanged(&accessibilityActiveChanged);
}

} // namespace tavrel
