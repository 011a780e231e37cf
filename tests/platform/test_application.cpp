// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: the error box's title and message, an exception from a handler shown
// and survived, and the run of the main window with its single activation.

#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/look.h"

#include "support/test_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

using tavrel::Application;
using tavrel::Form;

// Drives the application object both through its static text functions and through a live event
// loop. The table tests compare one string in with one string out. The others make real forms, let
// a handler throw or let run() turn, then read what happened from a Feedback object, signal spies
// or plain locals. A Feedback has to exist before the action that raises the error, and the tests
// that use the instance cast qApp to Application, so the test program's application object must be
// one.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleFor_data();
    void titleFor();
    void messageFor_data();
    void messageFor();
    void handlerExceptionIsShownAndSurvived();
    void showExceptionUsesProgramTitle();
    void runActivatesMainOnceAndEndsWithIt();
    void windowsFaceComesAndGoes();
};

void TestApplication::titleFor_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    const auto row = [](const char* name, const QString& path, const QString& title) {
        QTest::newRow(name) << path << title;
    };
    // The title is the file name up to its first dot. A name in capitals keeps the first and
    // lowers the rest, so "ABC" gives "Abc", but "tavrel" is not raised to "Tavrel".
    row("/usr/bin/tavrel", "/usr/bin/tavrel", "tavrel");
    row("/x/My.Prog.exe", "/x/My.Prog.exe", "My");
    row("/x/ABC", "/x/ABC", "Abc");
    row("/x/TAVREL.EXE", "/x/TAVREL.EXE", "Tavrel");
    row("relative Bits", "Bits", "Bits");
}

void TestApplication::titleFor()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(Application::titleFor(path), title);
}

void TestApplication::messageFor_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    const auto row = [](const char* name, const QString& message, const QString& shown) {
        QTest::newRow(name) << message << shown;
    };
    row("Cannot open clipboard", "Cannot open clipboard", "Cannot open clipboard.");
    row("ends.", "ends.", "ends.");
    // A full stop is added when the last character sorts above '.', which is 46. '!' is 33 and '-'
    // is 45, so they stay; '/' is 47 and gets one.
    row("x! ('!' is below '.')", "x!", "x!");
    row("x- ('-' is below '.')", "x-", "x-");
    row("x/ ('/' is above '.')", "x/", "x/.");
    row("quoted 'a'", "'a'", "'a'");
    row("empty", "", "");
    // The text is passed as UTF-8 and its last byte is 0xB0, negative in a signed char. Comparing
    // such bytes with '.' would leave the full stop out.
    row("Cyrillic last letter", "Ошибка", "Ошибка.");
}

void TestApplication::messageFor()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(Application::messageFor(message.toStdString()), shown);
}

void TestApplication::handlerExceptionIsShownAndSurvived()
{
    tavrel::test::Feedback feedback;
    Form window;
    window.setClientSize(200, 100);
    auto* button = new tavrel::PushButton(QStringLiteral("Go"), &window);
    button->setGeometry(10, 10, 75, 25);
    int runs = 0;
    connect(button, &QPushButton::clicked, this, [&runs] {
        ++runs;
        throw std::runtime_error("Cannot open clipboard");
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The click goes to the window, and Qt finds the button under (40, 22), inside its 10..84 by
    // 10..34.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(40, 22));
    QCOMPARE(runs, 1);
    QCOMPARE(feedback.errors, QStringList{"Cannot open clipboard."});

    // A second click shows that events are still delivered and the handler is still connected
    // after the first throw.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(40, 22));
    QCOMPARE(runs, 2);
    QCOMPARE(feedback.errors.size(), 2);
    QVERIFY(window.isVisible());
}

void TestApplication::showExceptionUsesProgramTitle()
{
    tavrel::test::Feedback feedback;
    qobject_cast<Application*>(qApp)->showException(std::runtime_error("Out of range"));
    QCOMPARE(feedback.titles, QStringList{"test_application"});
    QCOMPARE(feedback.errors, QStringList{"Out of range."});
}

void TestApplication::runActivatesMainOnceAndEndsWithIt()
{
    Form main;
    main.setClientSize(300, 200);
    Form dialog(Qt::Dialog);
    dialog.setClientSize(100, 60);
    Form::setMainForm(&main);
    QSignalSpy mainActivated(&main, &Form::activated);
    QSignalSpy dialogActivated(&dialog, &Form::activated);

    // What the user does once the program runs, noted down to be checked after the run.
    bool mainShown = false;
    // No count can be -1, so the check fails if the lambda did not run.
    int activationsWhenShown = -1;
    Form* focusedWhenShown = nullptr;
    int activationsAfterDialog = -1;
    Form* focusedAfterDialog = nullptr;
    // The timer fires once run() turns the event loop. A failing check in the lambda would return
    // from the lambda alone, skip main.closeForm() and leave run() going.
    QTimer::singleShot(0, &main, [&] {
        mainShown = main.isVisible();
        activationsWhenShown = int(mainActivated.count());
        focusedWhenShown = Form::focusedForm();

        const auto closeDialog = [&] { dialog.closeForm(); };
        // Posted before showModal(), the close is waiting when the dialog handles events; posted
        // after it, it would come too late to end a modal wait.
        QMetaObject::invokeMethod(&dialog, closeDialog, Qt::QueuedConnection);
        dialog.showModal();
        // Delivers events still pending from the dialog's end, so a second activation of the main
        // form would be counted by now.
        QCoreApplication::processEvents();
        activationsAfterDialog = int(mainActivated.count());
        focusedAfterDialog = Form::focusedForm();

        main.closeForm();
    });
    qobject_cast<Application*>(qApp)->run();
    // The form is a local, so the pointer is cleared before the checks, any of which may return
    // early.
    Form::setMainForm(nullptr);

    QVERIFY(mainShown);
    QCOMPARE(activationsWhenShown, 1);
    QCOMPARE(focusedWhenShown, &main);
    QCOMPARE(dialogActivated.count(), 1);
    QCOMPARE(activationsAfterDialog, 1);
    QCOMPARE(focusedAfterDialog, &main);
    QVERIFY(!main.isVisible());
}

// While the windows are made, a new line edit starts out in their face; afterwards the desktop's
// faces are back, the ones it gives particular kinds of widget included, even when making a
// window fails.
void TestApplication::windowsFaceComesAndGoes()
{
    const QFont desktop = QGuiApplication::font();
    QFont tipFace = desktop;
    tipFace.setPixelSize(23);
    // The capture reads the old tip font before the next statement replaces it, and the guard puts
    // it back even when a check returns early.
    const auto restoreTips = qScopeGuard(
        [before = QApplication::font("QTipLabel")] { QApplication::setFont(before, "QTipLabel"); });
    QApplication::setFont(tipFace, "QTipLabel");
    const QFont windowsFace = tavrel::uiFont(19);
    // Were the two faces equal, the comparisons below would pass without the font ever changing.
    QVERIFY(windowsFace != desktop);

    try {
        const tavrel::ScopedDefaultFont face(windowsFace);
        QCOMPARE(QLineEdit().font(), windowsFace);
        throw std::runtime_error("a window failed");
    } catch (const std::runtime_error&) {
    }

    QCOMPARE(QGuiApplication::font(), desktop);
    QCOMPARE(QLineEdit().font(), desktop);
    // QApplication::setFont() without a class name drops the fonts set for single classes, so
    // putting back the default font alone would lose this one.
    QCOMPARE(QApplication::font("QTipLabel"), tipFace);
}

TAVREL_TEST_MAIN(TestApplication)
#include "test_application.moc"
