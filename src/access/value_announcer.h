// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen reader presents a text that a key changed, and nothing else: a value changed by a
// button, a cell or the calculator would go unheard. The announcer says each new value of a
// window, in the window's own labels, decimal first ("DEC 255, HEX FF").
//
// Once per change, told with the rest of the change (access/teller.h), so that a rotation that
// passes through an intermediate value is heard once, with its final value. Not what the user typed
// (the key echo says it), and not the value a window shows when it opens (the focus says it).

#include <QObject>
#include <QString>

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

    // The window's value in its own words when the change is told (access/teller.h), or
    // nothing when the user knows that value already; what it returns counts as heard.
    [[nodiscard]] QString news();
    [[nodiscard]] Announcement& announcement() const { return *m_announcement; }

private:
    [[nodiscard]] QString message() const;
    void changed();
    void settle();

    const QLabel* m_decimalLabel;
    CalcEdit* m_decimal;
    const QLabel* m_hexLabel;
    const Edit* m_hex;
    Announcement* m_announcement;
    QString m_known;       // the value the user already knows of, as message() words it
    bool m_opening = true; // not yet activated: what the window shows is not the user's yet
    bool m_typed = false;  // the coming change is the user's typing
};

} // namespace tavrel
