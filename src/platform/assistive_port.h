// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The controls know no screen reader. What one has to hear of them they hand to this port, and
// the screen-reader layer (access/) fills it when it is installed; until then, and in a program
// without that layer, a write is a plain setText and the rest does nothing.

class QLineEdit;
class QString;
class QWidget;

namespace tavrel {

class Form;

class AssistivePort {
public:
    // What a screen reader knows a field the program writes as.
    enum class Shown { AsText, AsCheckBox };

    AssistivePort() = default;
    AssistivePort(const AssistivePort&) = delete;
    AssistivePort& operator=(const AssistivePort&) = delete;
    virtual ~AssistivePort() = default;

    virtual void write(QLineEdit& field, const QString& text, Shown shown) = 0;
    virtual void focusMoved(QWidget& widget) = 0;
    virtual void expandedChanged(QWidget& popup) = 0;
    virtual void addAnnouncement(QWidget& window) = 0;
    virtual void announce(QWidget& window, const QString& text) = 0;
    virtual void activating(Form& window) = 0;
};

// Hands what follows to `port`, which outlives every control. Call once, before any window is
// created.
void installAssistivePort(AssistivePort& port);

// The program, not the user, writes `text` into `field`: the user sees it at once, and a screen
// reader hears the change once, after the window has been repainted.
void writeText(QLineEdit& field, const QString& text);
// The same for a field a screen reader knows as a check box: it hears the flip, not the text.
void writeUntoldText(QLineEdit& field, const QString& text);

// The keys now go to `widget`, where Qt's focus does not move: to a popup that takes the keyboard
// while it is open, and back.
void reportFocus(QWidget& widget);
// `popup` has opened or closed under what opened it.
void reportExpanded(QWidget& popup);

// Gives `window` a hidden notification, through which announce() speaks.
void addAnnouncement(QWidget& window);
// A message for the user, spoken at once while a screen reader listens.
void announce(QWidget& window, const QString& text);

// `window` is about to be activated (Form::activate), before its `activated` handlers run.
void reportActivation(Form& window);

} // namespace tavrel
