// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/feedback.h"

#include <QApplication>
#include <QMessageBox>

namespace tavrel {

namespace {

// Routes beeps and error boxes through two replaceable handlers. Each lives in a function-local
// static returned by reference, so the setter and the caller share one slot, empty until set.
BeepHandler& beepHandler()
{
    static BeepHandler handler;
    return handler;
}

ErrorBoxHandler& errorBoxHandler()
{
    static ErrorBoxHandler handler;
    return handler;
}

} // namespace

void beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void setBeepHandler(BeepHandler handler)
{
    beepHandler() = std::move(handler);
}

void showErrorBox(const QString& title, const QString& message)
{
    if (errorBoxHandler()) {
        errorBoxHandler()(title, message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    // Runs a nested event loop, so the caller resumes only once the box is closed.
    box.exec();
}

void setErrorBoxHandler(ErrorBoxHandler handler)
{
    errorBoxHandler() = std::move(handler);
}

} // namespace tavrel
