// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/line_edit_menu.h"

#include <QAction>
#include <QLineEdit>

namespace tavrel::fences {

bool detachStandardPaste(QAction& action, QLineEdit& edit)
{
    return QObject::disconnect(&action, &QAction::triggered, &edit, &QLineEdit::paste) ||
           QObject::disconnect(&action, SIGNAL(triggered()), &edit, SLOT(paste()));
}

} // namespace tavrel::fences
