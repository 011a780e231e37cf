// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The offscreen platform warns that it cannot raise windows or grab the keyboard every time a
// dialog or the calculator opens. Tests that open them by the hundred call this once so that
// those lines do not bury everything else; every other message still goes through.

#include <QString>
#include <QtGlobal>

namespace tavrel::test {

inline QtMessageHandler& previousMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void quietOffscreenWarnings()
{
    previousMessageHandler() = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg &&
                text.startsWith(QLatin1String("This plugin does not support")))
                return;
            previousMessageHandler()(type, context, text);
        });
}

} // namespace tavrel::test
