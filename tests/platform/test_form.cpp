// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window base: its caption setter, modal showing with its own activation event, the ways a
// modal showing ends, and where a dialog centred over the main window first appears.

#include "platform/buttons.h"
#include "platform/form.h"

#include "support/modal.h"
#include "support/test_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <stdexcept>

using tavrel::Form;
using tavrel::test::whileShown;

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionSetterSkipsEqualText();
    void showModalActivatesOncePerShowing();
    void showModalRunsUntilResult();
    void closeFormEndsWithCancel();
    void titleBarCloseEndsWithCancel_data();
    void titleBarCloseEndsWithCancel();
    void throwingActivationStillRestores();
    void firstShowingCentredOverMain_data();
    void firstShowingCentredOverMain();
    void laterShowingsKeepPosition();
    void dialogClosingDoesNotReactivateMain();

private:
    std::unique_ptr<Form> main;
    std::unique_ptr<Form> dialog;
};

void TestForm::init()
{
    main = std::make_unique<Form>();
    main->setClientSize(300, 200);
    main->move(100, 100);
    Form::setMainForm(main.get());
    dialog = std::make_unique<Form>(Qt::Dialog);
    dialog->setClientSize(120, 80);
    main->show();
    Form::activate(main.get());
    QApplication::setActiveWindow(main.get());
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
}

void TestForm::cleanup()
{
    dialog.reset();
    main.reset();
    Form::setMainForm(nullptr);
}

void TestForm::captionSetterSkipsEqualText()
{
    QSignalSpy titleChanged(dialog.get(), &QWidget::windowTitleChanged);
    dialog->setCaption(QStringLiteral("Байт 1"));
    QCOMPARE(titleChanged.count(), 1);
    QCOMPARE(dialog->caption(), QStringLiteral("Байт 1"));
    dialog->setCaption(QStringLiteral("Байт 1"));
    QCOMPARE(titleChanged.count(), 1);
    dialog->setCaption(QStringLiteral("Байт 2"));
    QCOMPARE(titleChanged.count(), 2);
}

void TestForm::showModalActivatesOncePerShowing()
{
    QSignalSpy activated(dialog.get(), &Form::activated);
    int activatedWhileShown = -1;
    Form* focusedWhileShown = nullptr;
    whileShown(*dialog, [&] {
        activatedWhileShown = activated.count();
        focusedWhileShown = Form::focusedForm();
        dialog->setModalResult(Form::mrOk);
    });
    dialog->showModal();
    QCOMPARE(activatedWhileShown, 1);
    QCOMPARE(focusedWhileShown, dialog.get());
    QCOMPARE(Form::focusedForm(), main.get());

    whileShown(*dialog, [&] { dialog->setModalResult(Form::mrOk); });
    dialog->showModal();
    QCOMPARE(activated.count(), 2);
}

void TestForm::showModalRunsUntilResult()
{
    bool modalWhileShown = false;
    bool mainBlocked = false;
    bool stillShownAfterResult = false;
    whileShown(*dialog, [&] {
        modalWhileShown = QApplication::activeModalWidget() == dialog.get();
        // Clicks on the main window go nowhere while the dialog is up.
        auto* button = new tavrel::PushButton(QStringLiteral("x"), main.get());
        button->setGeometry(10, 10, 60, 25);
        button->show();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, QPoint(40, 22));
        mainBlocked = clicked.isEmpty();
        delete button;

        dialog->setModalResult(Form::mrOk);
        // The showing ends once this handler is done.
        stillShownAfterResult = dialog->isVisible();
    });
    QCOMPARE(dialog->showModal(), int(Form::mrOk));
    QVERIFY(modalWhileShown);
    QVERIFY(mainBlocked);
    QVERIFY(stillShownAfterResult);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(dialog->modalResult(), int(Form::mrOk));
}

void TestForm::closeFormEndsWithCancel()
{
    bool stillShown = false;
    whileShown(*dialog, [&] {
        dialog->closeForm();
        stillShown = dialog->isVisible();
    });
    QCOMPARE(dialog->showModal(), int(Form::mrCancel));
    QVERIFY(stillShown);
    QVERIFY(!dialog->isVisible());
    QVERIFY(main->isVisible());
}

void TestForm::titleBarCloseEndsWithCancel_data()
{
    QTest::addColumn<bool>("closeCall");
    QTest::newRow("close()") << true;
    QTest::newRow("close event") << false;
}

void TestForm::titleBarCloseEndsWithCancel()
{
    QFETCH(bool, closeCall);
    whileShown(*dialog, [&] {
        if (closeCall) {
            dialog->close();
        } else {
            QCloseEvent event;
            QApplication::sendEvent(dialog.get(), &event);
        }
    });
    QCOMPARE(dialog->showModal(), int(Form::mrCancel));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestForm::throwingActivationStillRestores()
{
    tavrel::test::Feedback feedback;
    auto* button = new tavrel::PushButton(QStringLiteral("x"), main.get());
    button->setGeometry(10, 10, 60, 25);
    button->show();
    connect(button, &QPushButton::clicked, dialog.get(), [this] { dialog->showModal(); });
    auto throwing = connect(dialog.get(), &Form::activated, this,
                            [] { throw std::runtime_error("Activation failed"); });

    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, QPoint(40, 22));
    QCOMPARE(feedback.errors, QStringList{"Activation failed."});
    QVERIFY(!dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(Form::focusedForm(), main.get());

    // The dialog can be shown again.
    disconnect(throwing);
    whileShown(*dialog, [&] { dialog->setModalResult(Form::mrOk); });
    QCOMPARE(dialog->showModal(), int(Form::mrOk));
}

// Positions and sizes of the outer frames, title bar included, as on the desktop.
void TestForm::firstShowingCentredOverMain_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("dialogFrame");
    QTest::addColumn<QPoint>("dialogPos");

    const auto row = [](const char* name, QRect mainFrame, QSize dialogFrame, QPoint dialogPos) {
        QTest::newRow(name) << mainFrame << dialogFrame << dialogPos;
    };
    row("even", {100, 100, 300, 200}, {120, 80}, {190, 160});
    row("halves truncated", {200, 150, 101, 51}, {50, 20}, {225, 165});
    row("negative halves truncated", {100, 100, 100, 100}, {201, 203}, {50, 49});
    row("clamped at 0", {10, 20, 100, 100}, {300, 250}, {0, 0});
}

void TestForm::firstShowingCentredOverMain()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, dialogFrame);
    QFETCH(QPoint, dialogPos);

    // The window system's frame around the client area, the same for both windows.
    const QSize border = main->frameGeometry().size() - main->size();
    main->setClientSize(mainFrame.width() - border.width(), mainFrame.height() - border.height());
    main->move(mainFrame.topLeft());
    QCOMPARE(main->frameGeometry(), mainFrame);
    dialog->setClientSize(dialogFrame.width() - border.width(),
                          dialogFrame.height() - border.height());
    dialog->setMainFormCenter(true);
    QRect shownAt;
    whileShown(*dialog, [&] {
        shownAt = dialog->frameGeometry();
        dialog->setModalResult(Form::mrOk);
    });
    dialog->showModal();
    QCOMPARE(shownAt, QRect(dialogPos, dialogFrame));
}

void TestForm::laterShowingsKeepPosition()
{
    dialog->setMainFormCenter(true);
    QPoint firstAt;
    whileShown(*dialog, [&] {
        firstAt = dialog->pos();
        // The user drags it elsewhere.
        dialog->move(30, 40);
        dialog->setModalResult(Form::mrOk);
    });
    dialog->showModal();
    QCOMPARE(firstAt, QPoint(190, 160));

    main->move(300, 200);
    QPoint secondAt;
    whileShown(*dialog, [&] {
        secondAt = dialog->pos();
        dialog->setModalResult(Form::mrOk);
    });
    dialog->showModal();
    QCOMPARE(secondAt, QPoint(30, 40));
}

void TestForm::dialogClosingDoesNotReactivateMain()
{
    QSignalSpy mainActivated(main.get(), &Form::activated);
    whileShown(*dialog, [&] { dialog->closeForm(); });
    dialog->showModal();
    QTRY_COMPARE(QApplication::activeWindow(), main.get());
    QCOMPARE(mainActivated.count(), 0);
    QCOMPARE(Form::focusedForm(), main.get());
}

TAVREL_TEST_MAIN(TestForm)
#include "test_form.moc"
