// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the program tells the user something went wrong: a beep for a refused key or paste, an
// error box for an exception. Both go through replaceable handlers so tests can observe them.

#include <QString>

#include <functional>

namespace tavrel {

using BeepHandler = std::function<void()>;
using ErrorBoxHandler = std::function<void(const QString& title, const QString& message)>;

void beep();
// An empty handler restores the default (the desktop's beep).
void setBeepHandler(BeepHandler handler);

void showErrorBox(const QString& title, const QString& message);
// An empty handler restores the default (a modal critical message box with an OK button).
void setErrorBoxHandler(ErrorBoxHandler handler);

} // namespace tavrel
