// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/start_watch.h"
#include "app/start_failure.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace tavrel {

namespace {

// A message and where it was logged from, copied: a plugin that failed may be unloaded before
// the messages are handed on.
struct Held {
    QtMsgType type;
    QByteArray file, function, category; // null where the toolkit gave none
    int line;
    QString text;
};

std::mutex guard; // the toolkit may log from its threads, the X event reader's among them
bool watching = false;
QtMessageHandler previous = nullptr;
std::vector<Held> held;

const char* pointer(const QByteArray& text)
{
    return text.isNull() ? nullptr : text.constData();
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::unique_lock lock(guard);
    if (!watching) { // released while this message waited for the lock
        previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        std::vector<std::string> logged;
        for (const Held& message : held)
            logged.push_back(message.text.toStdString());
#ifdef Q_OS_WIN
        // Where no platform started, Qt 6.8 has shown this message in a box of its own already
        // (unless a console is attached): the line is for whoever reads the error output.
        const std::string line = cannotOpenLine(logged, text.toStdString());
#else
        const std::string line =
            cannotOpenLine(logged, text.toStdString(), WaylandEnvironment::current());
#endif
        std::fprintf(stderr, "%s\n", line.c_str());
        std::_Exit(1); // a fatal message's handler must not return: the toolkit would abort
    }
    held.push_back({type, QByteArray(context.file), QByteArray(context.function),
                    QByteArray(context.category), context.line, text});
}

} // namespace

StartWatch::StartWatch()
{
    const std::unique_lock lock(guard);
    watching = true;
    previous = qInstallMessageHandler(hold);
}

StartWatch::~StartWatch()
{
    release();
}

void StartWatch::release()
{
    const std::unique_lock lock(guard);
    if (!watching)
        return;
    watching = false;
    qInstallMessageHandler(previous);
    for (const Held& message : held) {
        const QMessageLogContext context(pointer(message.file), message.line,
                                         pointer(message.function), pointer(message.category));
        previous(message.type, context, message.text);
    }
    held.clear();
}

} // namespace tavrel
