// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the program tells assistive technology on its own, beside what Qt tells it: where the
// keys go when Qt's focus does not move, and short messages a screen reader speaks at once.
// The controls use it; it knows none of them.

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace tavrel {

// Tells assistive technology that the keys now go to `widget`, where Qt's focus does not move:
// to a popup that takes the keyboard while it is open, and back.
void reportFocus(QWidget& widget);

// Tells assistive technology that `popup` has opened or closed, on what opened it (the popup's
// parent among the accessible objects, when that expands): a screen reader that remembers the
// opener's state would say "collapsed" while the popup is open.
void reportExpanded(QWidget& popup);

// Writes `text` into `field` for the program, not the user. While assistive technology listens,
// what Qt tells of the field's text, caret and selection as it changes is held back, and the
// change is told once, as one change of the text, from the event loop after the window's
// repaint: the user sees the value without waiting for the screen reader's bus, and a caret the
// program moved is no news (a screen reader would read the line again for it, after a click).
void writeText(QLineEdit& field, const QString& text);

// Writes `text` into `field`, which assistive technology knows as a control without text (a
// check box): what Qt tells of the line edit's text, caret and selection is dropped, as that
// text does not exist for it, and the control's own reports tell what changed.
void writeUntoldText(QLineEdit& field, const QString& text);

// A hidden notification of a window: a screen reader speaks its text each time it is announced.
// It stays out of the window's list of controls, so nothing but the announcement meets it.
class Announcement : public QObject {
    Q_OBJECT
public:
    explicit Announcement(QWidget& window);

    [[nodiscard]] QWidget& window() const { return *m_window; }
    [[nodiscard]] const QString& text() const { return m_text; }

    // Speaks `text` while assistive technology listens; sends nothing when none does. With Qt
    // 6.8 and later through Qt's own announcement event, from the window.
    void announce(const QString& text);

private:
    QWidget* m_window;
    QString m_text;
};

} // namespace tavrel
