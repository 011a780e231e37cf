// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/modal_loop.h (Windows): a loop whose handler quits it and then runs
// events itself twice waits on after the handler; asked again before it waits, it ends.

#include "fences/modal_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

using namespace tavrel;

namespace {

// How long a lost quit is left before the loop is ended from outside: a bound, not a measure.
constexpr int rescueMilliseconds = 5000;

// Runs a loop whose first handler quits it and then runs events twice, as a test's click and
// settle do; whether it had to be ended from outside.
bool loopNeededRescue(bool mended)
{
    QEventLoop loop;
    bool ended = false;
    bool rescued = false;
    QTimer::singleShot(0, &loop, [&loop, &ended] {
        ended = true;
        loop.quit();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    });
    QTimer::singleShot(rescueMilliseconds, &loop, [&loop, &rescued] {
        rescued = true;
        loop.quit();
    });
    if (mended)
        fences::quitAgainBeforeWaiting(loop, [&ended] { return ended; });
    loop.exec();
    return rescued;
}

} // namespace

class TestModalLoop : public QObject {
    Q_OBJECT

private slots:
    void quitLostUnmended();
    void quitKeptMended();
};

void TestModalLoop::quitLostUnmended()
{
    if (!loopNeededRescue(false))
        QFAIL("Qt's Windows event dispatcher no longer loses the quit of a handler that runs "
              "events itself (QEventDispatcherWin32::processEvents): src/fences/modal_loop.cpp "
              "may go");
}

void TestModalLoop::quitKeptMended()
{
    QVERIFY2(!loopNeededRescue(true),
             "the quit asked again before waiting no longer ends the loop: review "
             "src/fences/modal_loop.cpp");
}

QTEST_MAIN(TestModalLoop)
#include "test_modal_loop.moc"
