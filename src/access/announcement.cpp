// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/announcement.h"

#include "access/accessibility_status.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace tavrel {

namespace {

const QEvent::Type toldEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// A field whose text the program has changed, with the text assistive technology last heard.
struct Untold {
    QPointer<QLineEdit> field;
    QString heard;
    bool selectionChanged = false;
};

// Holds back what Qt tells of the fields being written, and tells each change once, from the
// event loop.
class TextTeller : public QObject {
public:
    using QObject::QObject;

    static TextTeller& instance()
    {
        static auto* teller = new TextTeller(qApp);
        return *teller;
    }

    // With `tell` false, what Qt tells of the text is dropped, and nothing is told in its place.
    void begin(QLineEdit& field, bool tell)
    {
        if (m_writing.isEmpty())
            m_previous = QAccessible::installUpdateHandler(&TextTeller::holdBack);
        m_writing << &field;
        if (tell && find(field) == nullptr) {
            m_untold.append({&field, field.text()});
            // Below a repaint and the announcement of a new value, with the cells' flips.
            QCoreApplication::postEvent(this, new QEvent(toldEvent), Qt::LowEventPriority - 1);
        }
    }
    void end(QLineEdit& field)
    {
        m_writing.removeOne(&field);
        if (m_writing.isEmpty())
            QAccessible::installUpdateHandler(m_previous);
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != toldEvent || m_untold.isEmpty())
            return;
        const Untold untold = m_untold.takeFirst();
        QLineEdit* field = untold.field;
        if (!field || !QAccessible::isActive())
            return;
        // The selection first, as the line edit tells it: a screen reader that still thought the
        // old text selected would take its removal for the user deleting the selection.
        if (untold.selectionChanged) {
            QAccessibleTextSelectionEvent selected(field, field->selectionStart(),
                                                   field->selectionEnd());
            selected.setCursorPosition(field->cursorPosition());
            QAccessible::updateAccessibility(&selected);
        }
        if (field->text() != untold.heard) {
            QAccessibleTextUpdateEvent changed(field, 0, untold.heard, field->text());
            changed.setCursorPosition(field->cursorPosition());
            QAccessible::updateAccessibility(&changed);
        }
    }

private:
    Untold* find(const QLineEdit& field)
    {
        const auto it = std::find_if(m_untold.begin(), m_untold.end(),
                                     [&field](const Untold& u) { return u.field == &field; });
        return it == m_untold.end() ? nullptr : &*it;
    }

    static void holdBack(QAccessibleEvent* event)
    {
        TextTeller& self = instance();
        auto* field = qobject_cast<QLineEdit*>(event->object());
        const QAccessible::Event type = event->type();
        const bool ofText = type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                            type == QAccessible::TextUpdated ||
                            type == QAccessible::TextCaretMoved ||
                            type == QAccessible::TextSelectionChanged;
        if (ofText && field && self.m_writing.contains(field)) {
            Untold* untold = self.find(*field);
            if (untold && type == QAccessible::TextSelectionChanged)
                untold->selectionChanged = true;
            return;
        }
        // Anything else goes on as it came, to whoever had it before.
        const QAccessible::UpdateHandler mine = QAccessible::installUpdateHandler(self.m_previous);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(mine);
    }

    QList<QLineEdit*> m_writing; // the fields being written now, the outermost first
    QList<Untold> m_untold;      // in the order they changed
    QAccessible::UpdateHandler m_previous = nullptr;
};

void write(QLineEdit& field, const QString& text, bool tell)
{
    if (!QAccessible::isActive()) {
        field.setText(text);
        return;
    }
    TextTeller& teller = TextTeller::instance();
    teller.begin(field, tell);
    // However the change ends, even by an exception from a handler of the change.
    struct End {
        TextTeller& teller;
        QLineEdit& field;
        ~End() { teller.end(field); }
    } end{teller, field};
    field.setText(text);
}

} // namespace

void writeText(QLineEdit& field, const QString& text)
{
    write(field, text, true);
}

void writeUntoldText(QLineEdit& field, const QString& text)
{
    write(field, text, false);
}

void reportFocus(QWidget& widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void reportExpanded(QWidget& popup)
{
    if (!QAccessible::isActive())
        return;
    const QAccessibleInterface* self = QAccessible::queryAccessibleInterface(&popup);
    QAccessibleInterface* opener = self ? self->parent() : nullptr;
    if (!opener || !opener->object() || !opener->state().expandable)
        return;
    QAccessible::State expanded;
    expanded.expanded = true;
    QAccessibleStateChangeEvent event(opener->object(), expanded);
    QAccessible::updateAccessibility(&event);
    tellExpandedState(*opener);
}

Announcement::Announcement(QWidget& window) : QObject(&window), m_window(&window) {}

void Announcement::announce(const QString& text)
{
    m_text = text;
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, which a screen reader speaks as it comes, without the word
    // "notification" before it.
    QAccessibleAnnouncementEvent announcement(m_window, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // A screen reader keeps the names it has read; the name change makes it read this one
    // afresh when the showing makes it speak.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace tavrel
