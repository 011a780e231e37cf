// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader hears after the program changes the value comes from here alone, once
// per change, in this order:
//   1. each window's new value, in the window's own words (ValueAnnouncer), in the order the
//      windows' values changed;
//   2. the new texts of the fields and the flips of the cells, in the order the program first
//      wrote each of them.
// All of it from the event loop, after the change has run through every view and the window
// has been repainted: the user sees the value without waiting for the screen reader's bus, a
// value passed on the way (a rotation's steps) is never heard, and a caret the program moved
// is no news. While the program writes a field, what Qt tells of its text, caret and selection
// is kept back for this.
//
// What is news at once is told as it comes: where the keys go, a popup opening or closing, a
// message such as the calculator's display.

#include "platform/assistive_port.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAccessibleEvent;
class QEvent;
class QLineEdit;

namespace tavrel {

class ValueAnnouncer;

class Teller : public QObject, public AssistivePort {
public:
    static Teller& instance();

    // `announcer`'s window shows a new value, to be told with the change.
    void valueChanged(ValueAnnouncer& announcer);

    void write(QLineEdit& field, const QString& text, Shown shown) override;
    void focusMoved(QWidget& widget) override;
    void expandedChanged(QWidget& popup) override;
    void addAnnouncement(QWidget& window) override;
    void announce(QWidget& window, const QString& text) override;
    void activating(Form& window) override;

protected:
    void customEvent(QEvent* event) override;

private:
    using QObject::QObject;

    // A field the program has written since the last telling, as the screen reader knew it.
    struct Written {
        QPointer<QLineEdit> field;
        QString heard; // its text, as a field
        bool checked;  // whether it was checked, as a check box
        Shown shown;
        bool selectionChanged = false;
    };

    void tellLater();
    static void tell(const Written& written);
    Written* find(const QLineEdit& field);
    static bool keepsBack(QAccessibleEvent& event);

    QList<QPointer<ValueAnnouncer>> m_values; // in the order they changed
    QList<Written> m_written;                 // in the order they were first written
    QList<QLineEdit*> m_writing;              // the fields being written now, the outermost first
    bool m_pending = false;                   // a telling waits in the event loop
};

} // namespace tavrel
