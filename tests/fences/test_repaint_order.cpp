// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/repaint_order.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <utility>

namespace {

// Notes, in order, each repaint request the window receives and each marker posted to it.
class Journal : public QObject {
public:
    // The event filter and customEvent() both append to this one list, so it keeps the order of
    // repaint requests and markers relative to each other. That order is what the test compares.
    QStringList entries;

    void mark(const QString& name, int priority)
    {
        // postEvent() takes ownership of the heap-allocated marker and deletes it after delivery,
        // so it must not be deleted or reused here.
        QCoreApplication::postEvent(this, new Marker(name), priority);
    }
    void markAfterRepaint(const QString& name)
    {
        tavrel::fences::postAfterRepaint(*this, new Marker(name));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            entries << QStringLiteral("repaint");
        // The base filter returns false, so the window still receives the request and repaints;
        // the journal listens without swallowing anything.
        return QObject::eventFilter(watched, event);
    }
    void customEvent(QEvent* event) override
    {
        // Other user events would arrive here too, so the type is checked before the cast to
        // Marker.
        if (event->type() == markerType())
            entries << static_cast<Marker*>(event)->name;
    }

private:
    static QEvent::Type markerType()
    {
        // Registered once, at the first marker. A second registration would return a different
        // number, and customEvent() would no longer recognise the markers.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    struct Marker : QEvent {
        explicit Marker(QString text) : QEvent(markerType()), name(std::move(text)) {}
        QString name;
    };
};

} // namespace

class TestRepaintOrder : public QObject {
    Q_OBJECT
private slots:
    void repaintRunsBeforeWhatIsPostedAfterIt();
};

// Told before the repaint is requested, or after, the after-repaint events run once the window
// has repainted, in the order they were posted, after ordinary posted events, low ones included.
void TestRepaintOrder::repaintRunsBeforeWhatIsPostedAfterIt()
{
    QWidget window;
    window.resize(100, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Delivers what showing the window left in the queue before the journal listens, so that an
    // earlier repaint request is not recorded as part of the test.
    QCoreApplication::sendPostedEvents();
    Journal journal;
    window.installEventFilter(&journal);

    journal.markAfterRepaint(QStringLiteral("told first"));
    window.update();
    if (!journal.entries.isEmpty())
        QFAIL("QWidget::update() repainted at once instead of posting a request: review "
              "src/fences/repaint_order.cpp");
    // Posted events go out by priority, and in posting order where priorities are equal. This
    // marker is posted after update() at low priority, so "repaint" ahead of "low" shows that the
    // request does not rank below it.
    journal.mark(QStringLiteral("low"), Qt::LowEventPriority);
    journal.markAfterRepaint(QStringLiteral("told second"));
    QCoreApplication::sendPostedEvents();

    const QStringList expected{QStringLiteral("repaint"), QStringLiteral("low"),
                               QStringLiteral("told first"), QStringLiteral("told second")};
    if (journal.entries != expected)
        QFAIL(qPrintable(QStringLiteral("the window's repaint request no longer comes at "
                                        "Qt::LowEventPriority (order: %1): review "
                                        "src/fences/repaint_order.cpp")
                             .arg(journal.entries.join(QStringLiteral(", ")))));
}

QTEST_MAIN(TestRepaintOrder)
#include "test_repaint_order.moc"
