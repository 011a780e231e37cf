// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen reader inside the test process: it switches assistive technology on and off as a
// screen reader starting and quitting does (QAccessible::isActive() follows, and the activation
// observers hear of it), and records every accessibility event the program sends while it is
// on, in order, as the platform's bridge would receive them. Both go through the tests' fence
// around Qt's internals (test_fences/in_process_accessibility.h): a test that uses the recorder
// links tavrel_test_fences.

#include <QAccessible>
#include <QEvent>
#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "test_fences/in_process_accessibility.h"

namespace tavrel::test {

// One event as a screen reader receives it.
struct Heard {
    QString object; // the object's name, or its class where it has none
    QString event;  // the QAccessible::Event's name ("ObjectShow", "StateChanged", ...), or
                    // "Repaint" for a repaint of a window the recorder watches
    QString text;   // what it says: an announcement's text, the states a state change names,
                    // the text a text event inserts
    QString kind;   // the object's class as the event found it: a base class of an object
                    // whose own destructor has run

    [[nodiscard]] QString line() const { return QStringList{object, event, text}.join(u' '); }
};

class AccessibilityRecorder : public QObject {
public:
    // Records from now on; assistive technology stays as it is until switchOn().
    AccessibilityRecorder()
    {
        instance() = this;
        fences::hearAccessibilityEvents(&AccessibilityRecorder::record);
    }
    ~AccessibilityRecorder() override
    {
        switchOff();
        fences::hearAccessibilityEvents(nullptr);
        instance() = nullptr;
    }
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    // A screen reader starts, or quits.
    static void switchOn() { setActive(true); }
    static void switchOff() { setActive(false); }

    // Notes each repaint of `window` among the events, for the order of what is heard and seen.
    void watchRepaints(QWidget& window) { window.installEventFilter(this); }

    [[nodiscard]] const QList<Heard>& events() const { return m_events; }
    void clear() { m_events.clear(); }

    // Every event, one line each.
    [[nodiscard]] QStringList lines() const
    {
        QStringList lines;
        for (const Heard& heard : m_events)
            lines << heard.line();
        return lines;
    }
    // The texts announced, in order.
    [[nodiscard]] QStringList announcements() const
    {
        QStringList texts;
        for (const Heard& heard : m_events) {
            if (heard.event == announced())
                texts << heard.text;
        }
        return texts;
    }
    // The objects whose checked state was reported changed, in order.
    [[nodiscard]] QStringList flips() const
    {
        return objectsOf(QStringLiteral("StateChanged"), "checked");
    }
    // The objects of each event of `event`'s name whose text holds `text`, in order.
    [[nodiscard]] QStringList objectsOf(const QString& event, const QString& text = {}) const
    {
        QStringList objects;
        for (const Heard& heard : m_events) {
            if (heard.event == event && heard.text.contains(text))
                objects << heard.object;
        }
        return objects;
    }
    // Where the first `event` stands among the events, on `object` where one is named; -1 when
    // there is none.
    [[nodiscard]] qsizetype indexOf(const QString& event, const QString& object = {}) const
    {
        for (qsizetype i = 0; i < m_events.size(); ++i) {
            if (m_events[i].event == event && (object.isEmpty() || m_events[i].object == object))
                return i;
        }
        return -1;
    }

    // The name an announcement goes by among the events: a hidden notification shown, or Qt's
    // own announcement event where Qt has one.
    static QString announced() { return QStringLiteral("Announcement"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            m_events << Heard{nameOf(watched),
                              QStringLiteral("Repaint"),
                              {},
                              QString::fromLatin1(watched->metaObject()->className())};
        return QObject::eventFilter(watched, event);
    }

private:
    static void setActive(bool active) { fences::setAssistiveTechnologyActive(active); }

    static AccessibilityRecorder*& instance()
    {
        static AccessibilityRecorder* recorder = nullptr;
        return recorder;
    }

    static QString nameOf(const QObject* object)
    {
        if (!object)
            return QStringLiteral("(none)");
        return object->objectName().isEmpty()
                   ? QString::fromLatin1(object->metaObject()->className())
                   : object->objectName();
    }

    // Each state the event says changed, by its name, and "not" before it where the object has
    // it no longer: "checked", "not expanded".
    static QString statesOf(const QAccessible::State& changed, const QAccessible::State& now)
    {
        const struct {
            const char* name;
            bool changed;
            bool now;
        } states[] = {
            {"checked", bool(changed.checked), bool(now.checked)},
            {"expanded", bool(changed.expanded), bool(now.expanded)},
            {"collapsed", bool(changed.collapsed), bool(now.collapsed)},
            {"pressed", bool(changed.pressed), bool(now.pressed)},
            {"focused", bool(changed.focused), bool(now.focused)},
        };
        QStringList names;
        for (const auto& state : states) {
            if (state.changed)
                names << (state.now ? QString() : QStringLiteral("not ")) +
                             QLatin1String(state.name);
        }
        return names.isEmpty() ? QStringLiteral("other") : names.join(u',');
    }

    static void record(QAccessibleEvent* event)
    {
        // Qt 6.8 hands the handler what the widgets send while nobody listens too.
        AccessibilityRecorder* self = instance();
        if (!self || !QAccessible::isActive())
            return;
        QAccessibleInterface* node = event->accessibleInterface();
        QObject* object = event->object() ? event->object() : node ? node->object() : nullptr;
        Heard heard{nameOf(object),
                    QString::fromLatin1(
                        QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type())),
                    {},
                    object ? QString::fromLatin1(object->metaObject()->className()) : QString()};
        switch (event->type()) {
        case QAccessible::ObjectShow:
            if (node && node->role() == QAccessible::Notification) {
                heard.event = announced();
                heard.text = node->text(QAccessible::Name);
            }
            break;
        case QAccessible::StateChanged:
            heard.text = statesOf(static_cast<QAccessibleStateChangeEvent*>(event)->changedStates(),
                                  node ? node->state() : QAccessible::State());
            break;
        case QAccessible::TextInserted:
            heard.text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            break;
        case QAccessible::TextUpdated:
            heard.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
            break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        case QAccessible::Announcement:
            heard.event = announced();
            heard.text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
            break;
#endif
        default:
            break;
        }
        self->m_events << heard;
    }

    QList<Heard> m_events;
};

} // namespace tavrel::test
