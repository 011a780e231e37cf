// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program as its start-up builds it (the four windows created hidden, in order, through the
// application object), with the main window shown and activated as the event loop's start does,
// but without entering that loop: a benchmark drives the events itself.

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/application.h"

#include <QList>
#include <QString>

namespace tavrel::bench {

// The offscreen platform warns on every raise() of a window, and the benchmarks show a dialog
// thousands of times: drop that one warning, pass on every other message.
inline void silenceRaiseWarnings()
{
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QLatin1String("does not support raise()")) && next)
                next(type, context, message);
        });
}

inline void createProgram(Application& application)
{
    application.initialize();
    application.createForm(FMain);
    application.createForm(FAbout);
    application.createForm(FByte);
    application.createForm(FWord);
    FMain->show();
    Form::activate(FMain);
    // The window system's activation is an event: it arrives with the first events the caller
    // lets through, as at the event loop's start.
    FMain->activateWindow();
}

// The four windows in the order the start-up creates them.
[[nodiscard]] inline QList<QWidget*> programWindows()
{
    return {FMain, FAbout, FByte, FWord};
}

} // namespace tavrel::bench
