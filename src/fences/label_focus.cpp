// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/label_focus.h"

namespace tavrel::fences {

void PlainFocusLabel::focusInEvent(QFocusEvent* event)
{
    // QLabel's handler, but for the text document it would make, is QFrame's.
    QFrame::focusInEvent(event);
}

} // namespace tavrel::fences
