// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Hints are tooltips that a control shows only where showing hints is in effect: its own
// setting when it does not follow its parent, else its parent's, up to the window. Windows show
// none unless told to.

class QObject;
class QWidget;

namespace tavrel {

// The control shows its hint (its tool tip) by its own setting from now on.
void setShowHint(QWidget& widget, bool show);
// The control follows its parent's setting again.
void setParentShowHint(QWidget& widget);
[[nodiscard]] bool hintInEffect(const QWidget& widget);

// Installed once on the application: shows a hint 500 ms after the mouse rests on a control
// where it is in effect, for 2500 ms, and suppresses it elsewhere.
void installHintPolicy(QObject& application);

} // namespace tavrel
