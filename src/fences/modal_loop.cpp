// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/modal_loop.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QThread>

#include <utility>

namespace tavrel::fences {

void quitAgainBeforeWaiting(QEventLoop& loop, std::function<bool()> ended)
{
    const int level = QThread::currentThread()->loopLevel() + 1; // while loop.exec() runs
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&loop, ended = std::move(ended), level] {
                         if (ended() && QThread::currentThread()->loopLevel() == level)
                             loop.quit();
                     });
}

} // namespace tavrel::fences
