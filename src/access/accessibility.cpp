// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/accessibility.h"

#include "access/announcement.h"
#include "access/keyboard_reach.h"
#include "access/teller.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/url_label.h"

#include "fences/text_layout.h"
#include "fences/whole_text.h"
#include "fences/window_name.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>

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

    // The caption, also before the window is first shown.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return fences::accessibleWindowName(*widget());
        return QAccessibleWidget::text(t);
    }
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

// The box of the character at `offset` of `shown`, where `shown` starts at `left` on a line
// from `top` of `height`.
QRect characterBox(const QFontMetrics& metrics, const QString& shown, int offset, int left, int top,
                   int height)
{
    return QRect(left + metrics.horizontalAdvance(shown.left(offset)), top,
                 metrics.horizontalAdvance(shown.at(offset)), height);
}

// Where each character of `text` stands in `shown`, the same text with characters put between
// (a number grouped by thousands); empty when `shown` is not that.
QList<int> placesIn(const QString& shown, const QString& text)
{
    QList<int> places;
    qsizetype at = 0;
    for (const QChar c : text) {
        while (at < shown.size() && shown.at(at) != c)
            ++at;
        if (at == shown.size())
            return {};
        places << int(at++);
    }
    return places;
}

// A widget whose text a screen reader reads whole: the value fields' line edits and the
// calculator's display.
class WholeTextAccessible : public QAccessibleWidget, public fences::WholeText {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // The text interface's text(start, end) stays in sight beside the node's text(t).
    using fences::WholeText::text;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

protected:
    QWidget& textWidget() const override { return *widget(); }
};

// A value field: an editable text, read-only where it only shows the value. What a screen reader
// writes into it goes in as an input method's text does, by the field's own rules for what is
// typed.
class FieldAccessible : public WholeTextAccessible, public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field)
        : WholeTextAccessible(field, QAccessible::EditableText)
    {}

    using WholeTextAccessible::text;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return WholeTextAccessible::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field()->isReadOnly();
        state.editable = !field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void deleteText(int startOffset, int endOffset) override { write(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { write(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        write(startOffset, endOffset, text);
    }

protected:
    QString wholeText() const override { return field()->text(); }

    QRect localCharacterRect(int offset) const override
    {
        const QLineEdit& edit = *field();
        const QFontMetrics metrics(edit.font());
        // The decimal field shows its number grouped by thousands while the user is not at work
        // in it, right-aligned where its line edit would put it.
        if (const auto* calc = qobject_cast<const CalcEdit*>(&edit);
            calc && calc->paintedText() != edit.displayText()) {
            const QString shown = calc->paintedText();
            const QList<int> places = placesIn(shown, edit.text());
            if (!places.isEmpty()) {
                const QRect box = QStyle::alignedRect(
                    edit.layoutDirection(), Qt::AlignRight | Qt::AlignVCenter,
                    QSize(metrics.horizontalAdvance(shown), metrics.height()), paintedArea(*calc));
                return characterBox(metrics, shown, places[offset], box.left(), box.top(),
                                    box.height());
            }
        }
        // Elsewhere the line edit places its text by its alignment, its margins and how far it
        // has scrolled, and says where its cursor stands on it.
        const QString shown = edit.displayText();
        const QRect cursor = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int left = fences::lineEditCaretX(edit) -
                         metrics.horizontalAdvance(shown.left(edit.cursorPosition()));
        return characterBox(metrics, shown, offset, left, cursor.y(), cursor.height());
    }

private:
    [[nodiscard]] QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // Where the decimal field paints its grouped number.
    [[nodiscard]] static QRect paintedArea(const CalcEdit& edit)
    {
        QStyleOptionFrame panel;
        panel.initFrom(&edit);
        panel.lineWidth =
            edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit)
                            : 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        if (edit.isReadOnly())
            panel.state |= QStyle::State_ReadOnly;
        return fences::lineEditTextArea(edit, panel);
    }

    void write(int startOffset, int endOffset, const QString& text)
    {
        QLineEdit* edit = field();
        if (edit->isReadOnly())
            return;
        const int count = characterCount();
        const int start = std::clamp(startOffset, 0, count);
        const int end = std::clamp(endOffset, start, count);
        QInputMethodEvent event;
        if (text.isEmpty()) {
            edit->setCursorPosition(start);
            event.setCommitString({}, 0, end - start);
        } else {
            // Over a selection, as typing over it: the field's rules see the text it makes.
            edit->setSelection(start, end - start);
            event.setCommitString(text);
        }
        QCoreApplication::sendEvent(edit, &event);
    }
};

// The calculator's display: a static text, named and read by what it shows.
class DisplayAccessible : public WholeTextAccessible {
public:
    explicit DisplayAccessible(QLabel* display)
        : WholeTextAccessible(display, QAccessible::StaticText)
    {}

    using WholeTextAccessible::text;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return display()->text();
        return QAccessibleWidget::text(t);
    }

protected:
    QString wholeText() const override { return display()->text(); }

    // As the label lays its text out: within its frame, margin and indent.
    QRect localCharacterRect(int offset) const override
    {
        const QLabel& label = *display();
        const QFontMetrics metrics(label.font());
        const Qt::Alignment alignment =
            QStyle::visualAlignment(label.layoutDirection(), label.alignment());
        const QString shown = label.text();
        const QRect box = label.style()->itemTextRect(metrics, fences::labelTextArea(label),
                                                      int(alignment), true, shown);
        return characterBox(metrics, shown, offset, box.left(), box.top(), box.height());
    }

private:
    [[nodiscard]] QLabel* display() const { return static_cast<QLabel*>(widget()); }
};

// A window's notification: hidden, out of the window's list of controls, and spoken by its
// text when it is announced.
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcement* announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(&announcement()->window());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? announcement()->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

private:
    [[nodiscard]] Announcement* announcement() const
    {
        return static_cast<Announcement*>(object());
    }
};

// A bit cell: a check box, named by its place, checked while it shows 1, that a toggle or a
// press clicks. (A screen reader's own click falls back to the press.)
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
    // Only the click: the cell takes the focus from a mouse, never from anything else.
    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() || name == pressAction())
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
        : ButtonAccessible(button), m_field(field)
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
        QWidget* calculator = m_field->calculator();
        return calculator && calculator->isVisible() ? calculator : nullptr;
    }

    CalcEdit* m_field;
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

    // Read with its name when it takes the keys: the number it starts on.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<CalculatorPopup*>(widget())->displayText();
        return QAccessibleWidget::text(t);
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

// Asked for each class of an object from the most derived up; answers at the most derived for
// ours and for the plain tool buttons and display of the decimal field and its calculator.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* form = qobject_cast<Form*>(object))
        return new FormAccessible(form);
    if (auto* edit = qobject_cast<Edit*>(object)) {
        if (edit->presentsAsCheckBox())
            return new CellAccessible(edit);
        return new FieldAccessible(edit);
    }
    if (auto* field = qobject_cast<QLineEdit*>(object))
        return new FieldAccessible(field);
    if (auto* label = qobject_cast<UrlLabel*>(object))
        return new LinkAccessible(label);
    if (auto* popup = qobject_cast<CalculatorPopup*>(object))
        return new CalculatorAccessible(popup);
    if (auto* announcement = qobject_cast<Announcement*>(object))
        return new AnnouncementAccessible(announcement);
    if (qobject_cast<SpeedButton*>(object) || qobject_cast<PushButton*>(object))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    if (auto* button = qobject_cast<QToolButton*>(object)) {
        if (auto* field = qobject_cast<CalcEdit*>(object->parent());
            field && field->dropDownButton() == button)
            return new DropDownAccessible(button, field);
        if (qobject_cast<CalculatorPopup*>(object->parent()))
            return new ButtonAccessible(button);
    }
    if (auto* label = qobject_cast<QLabel*>(object);
        label && qobject_cast<CalculatorPopup*>(object->parent()))
        return new DisplayAccessible(label);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
    reachByKeyboardWhenActive();
    installAssistivePort(Teller::instance());
}

} // namespace tavrel
