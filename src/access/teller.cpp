// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/teller.h"

#include "access/accessibility_status.h"
#include "access/announcement.h"
#include "access/keyboard_reach.h"
#include "access/value_announcer.h"
#include "fences/accessibility_sieve.h"
#include "fences/repaint_order.h"
#include "platform/form.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

// Program-made changes are collected here and told to the screen reader together, from one posted
// event of this type. A write notes the field's old text and check state before setting the new
// text, while a filter holds back the events Qt sends of its own. When the posted event arrives,
// both lists are emptied, the windows' news goes out first, and then each noted field is compared
// with its present state so that only a real difference is told. Focus moves, popups and direct
// announcements skip the queue.
const QEvent::Type tellEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Whether a screen reader sees `control` checked.
bool isChecked(QWidget& control)
{
    // A control without an accessible object counts as unchecked.
    const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&control);
    return node && node->state().checked;
}

} // namespace

Teller& Teller::instance()
{
    // The first call needs the application object to exist, as it becomes the teller's parent.
    static auto* teller = new Teller(qApp);
    return *teller;
}

void Teller::valueChanged(ValueAnnouncer& announcer)
{
    // An announcer that changes twice keeps its first place: changes in A, B, A are told as A, B.
    if (!m_values.contains(&announcer))
        m_values << &announcer;
    tellLater();
}

void Teller::write(QLineEdit& field, const QString& text, Shown shown)
{
    if (!QAccessible::isActive()) {
        field.setText(text);
        return;
    }
    // Setting a text can run handlers that write further fields, so only the outermost write
    // starts the filter.
    if (m_writing.isEmpty())
        fences::startSieving(&Teller::keepsBack);
    m_writing << &field;
    // Only the first write before a telling is noted, and before the text changes: "1" written to
    // "2" and then "3" is told as "1" becoming "3".
    if (find(field) == nullptr) {
        m_written.append({&field, field.text(), isChecked(field), shown});
        tellLater();
    }
    // However the change ends, even by an exception from a handler of the change.
    struct End {
        Teller& teller;
        QLineEdit& field;
        ~End()
        {
            // A field written again from its own handler stands in the list twice, so one entry
            // goes per write and the filter lasts until the outermost ends.
            teller.m_writing.removeOne(&field);
            if (teller.m_writing.isEmpty())
                fences::stopSieving();
        }
    } end{*this, field};
    field.setText(text);
}

void Teller::customEvent(QEvent* event)
{
    if (event->type() != tellEvent)
        return;
    // Cleared before anything is told, so that a change made during the telling posts an event of
    // its own.
    m_pending = false;
    // The lists are taken out whole, so what is added meanwhile waits for the next telling and
    // cannot disturb these loops.
    const QList<QPointer<ValueAnnouncer>> values = std::exchange(m_values, {});
    const QList<Written> written = std::exchange(m_written, {});
    for (ValueAnnouncer* announcer : values) {
        if (announcer == nullptr)
            continue;
        if (const QString news = announcer->news(); !news.isEmpty())
            announcer->announcement().announce(news);
    }
    if (!QAccessible::isActive())
        return;
    for (const Written& field : written)
        tell(field);
}

void Teller::tellLater()
{
    if (std::exchange(m_pending, true))
        return;
    fences::postAfterRepaint(*this, new QEvent(tellEvent));
}

void Teller::tell(const Written& written)
{
    QLineEdit* field = written.field;
    if (field == nullptr)
        return;
    if (written.shown == Shown::AsCheckBox) {
        // A box flipped twice before the telling is back where it was, and nothing is said.
        if (isChecked(*field) == written.checked)
            return;
        // The state in this event marks which flags changed, not their new values, so it is set
        // for unchecking too.
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent flipped(field, checked);
        QAccessible::updateAccessibility(&flipped);
        return;
    }
    // The selection first, as the line edit tells it: a screen reader that still thought the
    // old text selected would take its removal for the user deleting the selection.
    if (written.selectionChanged) {
        QAccessibleTextSelectionEvent selected(field, field->selectionStart(),
                                               field->selectionEnd());
        selected.setCursorPosition(field->cursorPosition());
        QAccessible::updateAccessibility(&selected);
    }
    if (field->text() == written.heard)
        return;
    // The whole old text is given as replaced from position 0, even when "12" became "15".
    QAccessibleTextUpdateEvent changed(field, 0, written.heard, field->text());
    changed.setCursorPosition(field->cursorPosition());
    QAccessible::updateAccessibility(&changed);
}

// The result points into the list, so use it before the list changes.
Teller::Written* Teller::find(const QLineEdit& field)
{
    const auto it = std::find_if(m_written.begin(), m_written.end(),
                                 [&field](const Written& w) { return w.field == &field; });
    return it == m_written.end() ? nullptr : &*it;
}

// True holds the event back; events of other kinds, or of fields not being written, pass.
bool Teller::keepsBack(QAccessibleEvent& event)
{
    Teller& self = instance();
    auto* field = qobject_cast<QLineEdit*>(event.object());
    const QAccessible::Event type = event.type();
    const bool ofText = type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                        type == QAccessible::TextUpdated || type == QAccessible::TextCaretMoved ||
                        type == QAccessible::TextSelectionChanged;
    if (!ofText || field == nullptr || !self.m_writing.contains(field))
        return false;
    if (Written* written = self.find(*field); written && type == QAccessible::TextSelectionChanged)
        written->selectionChanged = true;
    return true;
}

void Teller::focusMoved(QWidget& widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

// On what opened the popup (its parent among the accessible objects, when that expands): a
// screen reader that remembers the opener's state would say "collapsed" while the popup is open.
void Teller::expandedChanged(QWidget& popup)
{
    if (!QAccessible::isActive())
        return;
    const QAccessibleInterface* self = QAccessible::queryAccessibleInterface(&popup);
    QAccessibleInterface* opener = self ? self->parent() : nullptr;
    if (!opener || !opener->object() || !opener->state().expandable)
        return;
    // As with the check box, this names the flag that changed, so opening and closing send the
    // same event.
    QAccessible::State expanded;
    expanded.expanded = true;
    QAccessibleStateChangeEvent event(opener->object(), expanded);
    QAccessible::updateAccessibility(&event);
    tellExpandedState(*opener);
}

void Teller::addAnnouncement(QWidget& window)
{
    // The window owns it as its child, which is how announce() finds it later.
    new Announcement(window);
}

void Teller::announce(QWidget& window, const QString& text)
{
    if (auto* announcement = window.findChild<Announcement*>({}, Qt::FindDirectChildrenOnly))
        announcement->announce(text);
}

// The keyboard reach opens each window as it is activated, before the window's own handlers.
void Teller::activating(Form& window)
{
    reachByKeyboard(window);
}

} // namespace tavrel
