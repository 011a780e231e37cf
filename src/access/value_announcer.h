// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen reader presents a text that a key changed, and nothing else: a value changed by a
// button, a cell or the calculator would go unheard. The announcer says each new value of a
// window, in the window's own labels, decimal first ("DEC 255, HEX FF").
//
// Once per change: it waits until the change has run through all the views and the window has
// been repainted, so that a rotation that passes through an intermediate value is heard once,
// with its final value, and the listening costs the user no time. Not what the user typed (the
// key echo says it), and not the value a window shows when it opens (the focus says it).

#include <QObject>
#include <QString>

class QEvent;
class QLabel;

namespace tavrel {

class Announcement;
class CalcEdit;
class Edit;
class Form;

class ValueAnnouncer : public QObject {
    Q_OBJECT
public:
    // Create it after the window's own handlers of `activated`: the value a window's activation
    // loads is the value it opens on.
    ValueAnnouncer(Form& window, const QLabel& decimalLabel, CalcEdit& decimal,
                   const QLabel& hexLabel, const Edit& hex);

protected:
    void customEvent(QEvent* event) override;

private:
    [[nodiscard]] QString message() const;
    void changed();
    void settle();

    const QLabel* m_decimalLabel;
    CalcEdit* m_decimal;
    const QLabel* m_hexLabel;
    const Edit* m_hex;
    Announcement* m_announcement;
    QString m_known;        // the value the user already knows of, as message() words it
    bool m_opening = true;  // not yet activated: what the window shows is not the user's yet
    bool m_typed = false;   // the coming change is the user's typing
    bool m_pending = false; // an announcement waits in the event loop
};

} // namespace tavrel
