// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/accessibility.h"

#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/url_label.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

// Whether a mouse could click `widget` now: it is shown and enabled, and no modal window stands
// between it and the user (a popup opened from inside the modal window counts as inside it).
bool reachable(const QWidget& widget)
{
    if (!widget.isVisible() || !widget.isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* w = &widget; modal && w; w = w->parentWidget()) {
        if (w == modal)
            return true;
    }
    return modal == nullptr;
}

// An action answers its caller at once; the click runs afterwards from the event loop, as a
// mouse click would, so that a modal window it opens does not hold the caller's reply. By then
// the control may have gone out of reach, and the click is dropped as a mouse click would be.
template <typename Click> void clickLater(QWidget* target, Click click)
{
    QTimer::singleShot(0, target, [target, click = std::move(click)] {
        if (reachable(*target))
            click();
    });
}

// A window: a frame for the main window, a dialog for the others, named by its caption. Bit
// cells are listed as the eye meets them, the most significant first.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form)
        : QAccessibleWidget(form, form->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                   : QAccessible::Window)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isModal();
        return state;
    }
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QObject*> list = children();
        return index >= 0 && index < list.size()
                   ? QAccessible::queryAccessibleInterface(list[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

private:
    // The controls in the order Qt lists them, but with the bit cells, wherever they stand in
    // that list, in screen order: top to bottom, left to right.
    [[nodiscard]] QList<QObject*> children() const
    {
        QList<QObject*> list;
        const int count = QAccessibleWidget::childCount();
        for (int i = 0; i < count; ++i)
            list << QAccessibleWidget::child(i)->object();
        QList<qsizetype> places;
        QList<QWidget*> cells;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (auto* cell = qobject_cast<Edit*>(list[i]); cell && cell->presentsAsCheckBox()) {
                places << i;
                cells << cell;
            }
        }
        std::stable_sort(cells.begin(), cells.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        for (qsizetype i = 0; i < places.size(); ++i)
            list[places[i]] = cells[i];
        return list;
    }
};

// A bit cell: a check box, checked while it shows 1, that a toggle clicks.
class CellAccessible : public QAccessibleWidget {
public:
    explicit CellAccessible(Edit* cell) : QAccessibleWidget(cell, QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? cell()->text() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = cell()->text() == QLatin1String("1");
        return state;
    }
    // Only the toggle: the cell takes the focus from a mouse, never from anything else.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction())
            clickLater(cell(), [cell = cell()] { emit cell->clicked(); });
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    [[nodiscard]] Edit* cell() const { return static_cast<Edit*>(widget()); }
};

// A push button, tool button or calculator key: pressed, it clicks.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    // A key without a name of its own says its caption.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            clickLater(button(), [button = button()] { button->click(); });
        else
            QAccessibleWidget::doAction(name);
    }

protected:
    [[nodiscard]] QAbstractButton* button() const
    {
        return static_cast<QAbstractButton*>(widget());
    }
};

// The decimal field's drop-down button: while the calculator it opened is open, the calculator
// hangs under it.
class DropDownAccessible : public ButtonAccessible {
public:
    DropDownAccessible(QAbstractButton* button, CalcEdit* field)
        : ButtonAccessible(button), field(field)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = ButtonAccessible::state();
        state.expandable = true;
        state.expanded = openCalculator() != nullptr;
        return state;
    }
    int childCount() const override { return openCalculator() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QWidget* calculator = openCalculator();
        return index == 0 && calculator ? QAccessible::queryAccessibleInterface(calculator)
                                        : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QWidget* calculator = openCalculator();
        return child && calculator && child->object() == calculator ? 0 : -1;
    }

private:
    [[nodiscard]] QWidget* openCalculator() const
    {
        QWidget* calculator = field->calculator();
        return calculator && calculator->isVisible() ? calculator : nullptr;
    }

    CalcEdit* field;
};

// The open calculator: a dialog under the button that opened it, its display and keys inside.
class CalculatorAccessible : public QAccessibleWidget {
public:
    explicit CalculatorAccessible(CalculatorPopup* popup)
        : QAccessibleWidget(popup, QAccessible::Dialog)
    {}

    // The keys go to it while it is open.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.focused = widget()->isVisible();
        return state;
    }

    QAccessibleInterface* parent() const override
    {
        if (auto* field = qobject_cast<CalcEdit*>(widget()->parentWidget()))
            return QAccessible::queryAccessibleInterface(field->dropDownButton());
        return QAccessibleWidget::parent();
    }
};

// The link: a link that a press follows.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(UrlLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text();
        if (t == QAccessible::Value)
            return label()->url().toString();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            clickLater(label(), [label = label()] { label->openLink(); });
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    [[nodiscard]] UrlLabel* label() const { return static_cast<UrlLabel*>(widget()); }
};

// Asked for each class of an object from the most derived up; answers for ours and for the
// plain tool buttons of the decimal field and its calculator.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("tavrel::Form"))
        return new FormAccessible(static_cast<Form*>(object));
    if (className == QLatin1String("tavrel::Edit") &&
        static_cast<Edit*>(object)->presentsAsCheckBox())
        return new CellAccessible(static_cast<Edit*>(object));
    if (className == QLatin1String("tavrel::UrlLabel"))
        return new LinkAccessible(static_cast<UrlLabel*>(object));
    if (className == QLatin1String("tavrel::CalculatorPopup"))
        return new CalculatorAccessible(static_cast<CalculatorPopup*>(object));
    if (className == QLatin1String("tavrel::SpeedButton") ||
        className == QLatin1String("tavrel::PushButton"))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    if (className == QLatin1String("QToolButton")) {
        auto* button = static_cast<QAbstractButton*>(object);
        if (auto* field = qobject_cast<CalcEdit*>(object->parent());
            field && field->dropDownButton() == button)
            return new DropDownAccessible(button, field);
        if (qobject_cast<CalculatorPopup*>(object->parent()))
            return new ButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
}

void reportFocus(QWidget& widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace tavrel
