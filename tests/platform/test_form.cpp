// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window base: its caption setter, modal showing with its own activation event, the ways a
// modal showing ends, and where a dialog centred over the main window first appears.

#include "platform/buttons.h"
#include "platform/form.h"

#include "support/input.h"
#include "support/modal.h"
#include "support/test_app.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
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
    void showingEndsWhateverRunsAfterItsEnd_data();
    void showingEndsWhateverRunsAfterItsEnd();
    void titleBarCloseEndsWithCancel_data();
    void titleBarCloseEndsWithCancel();
    void throwingActivationStillRestores();
    void firstShowingCentredOverMain_data();
    void firstShowingCentredOverMain();
    void laterShowingsKeepPosition();
    void dialogClosingDoesNotReactivateMain();

private:
    std::unique_ptr<Form> m_main;
    std::unique_ptr<Form> m_dialog;
};

void TestForm::init()
{
    m_main = std::make_unique<Form>();
    m_main->setClientSize(300, 200);
    m_main->move(100, 100);
    Form::setMainForm(m_main.get());
    m_dialog = std::make_unique<Form>(Qt::Dialog);
    m_dialog->setClientSize(120, 80);
    m_main->show();
    Form::activate(m_main.get());
    tavrel::test::activate(*m_main);
}

void TestForm::cleanup()
{
    m_dialog.reset();
    m_main.reset();
    Form::setMainForm(nullptr);
}

void TestForm::captionSetterSkipsEqualText()
{
    QSignalSpy titleChanged(m_dialog.get(), &QWidget::windowTitleChanged);
    m_dialog->setCaption(QStringLiteral("Байт 1"));
    QCOMPARE(titleChanged.count(), 1);
    QCOMPARE(m_dialog->caption(), QStringLiteral("Байт 1"));
    m_dialog->setCaption(QStringLiteral("Байт 1"));
    QCOMPARE(titleChanged.count(), 1);
    m_dialog->setCaption(QStringLiteral("Байт 2"));
    QCOMPARE(titleChanged.count(), 2);
}

void TestForm::showModalActivatesOncePerShowing()
{
    QSignalSpy activated(m_dialog.get(), &Form::activated);
    int activatedWhileShown = -1;
    Form* focusedWhileShown = nullptr;
    whileShown(*m_dialog, [&] {
        activatedWhileShown = activated.count();
        focusedWhileShown = Form::focusedForm();
        m_dialog->setModalResult(Form::mrOk);
    });
    m_dialog->showModal();
    QCOMPARE(activatedWhileShown, 1);
    QCOMPARE(focusedWhileShown, m_dialog.get());
    QCOMPARE(Form::focusedForm(), m_main.get());

    whileShown(*m_dialog, [&] { m_dialog->setModalResult(Form::mrOk); });
    m_dialog->showModal();
    QCOMPARE(activated.count(), 2);
}

void TestForm::showModalRunsUntilResult()
{
    bool modalWhileShown = false;
    bool mainBlocked = false;
    bool stillShownAfterResult = false;
    whileShown(*m_dialog, [&] {
        modalWhileShown = QApplication::activeModalWidget() == m_dialog.get();
        // Clicks on the main window go nowhere while the dialog is up.
        auto* button = new tavrel::PushButton(QStringLiteral("x"), m_main.get());
        button->setGeometry(10, 10, 60, 25);
        button->show();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(m_main->windowHandle(), Qt::LeftButton, {}, QPoint(40, 22));
        mainBlocked = clicked.isEmpty();
        delete button;

        m_dialog->setModalResult(Form::mrOk);
        // The showing ends once this handler is done.
        stillShownAfterResult = m_dialog->isVisible();
    });
    QCOMPARE(m_dialog->showModal(), int(Form::mrOk));
    QVERIFY(modalWhileShown);
    QVERIFY(mainBlocked);
    QVERIFY(stillShownAfterResult);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m_dialog->modalResult(), int(Form::mrOk));
}

void TestForm::closeFormEndsWithCancel()
{
    bool stillShown = false;
    whileShown(*m_dialog, [&] {
        m_dialog->closeForm();
        stillShown = m_dialog->isVisible();
    });
    QCOMPARE(m_dialog->showModal(), int(Form::mrCancel));
    QVERIFY(stillShown);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_main->isVisible());
}

void TestForm::showingEndsWhateverRunsAfterItsEnd_data()
{
    QTest::addColumn<std::function<void()>>("after");
    QTest::newRow("a pass of events")
        << std::function<void()>([] { QCoreApplication::processEvents(); });
    QTest::newRow("two passes, as a test settles") << std::function<void()>([] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    });
}

// The handler that ends the showing may let events run before it returns; the showing still
// ends as the handler returns, not at some later message.
void TestForm::showingEndsWhateverRunsAfterItsEnd()
{
    QFETCH(std::function<void()>, after);
    // Should the showing's loop wait on after the handler, only this wakes it.
    bool outlived = false;
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    connect(&wakeUp, &QTimer::timeout, this, [&] { outlived = m_dialog->isVisible(); });
    whileShown(*m_dialog, [&] {
        m_dialog->closeForm();
        after();
        wakeUp.start(5000);
    });
    QCOMPARE(m_dialog->showModal(), int(Form::mrCancel));
    QVERIFY(!outlived);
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
    whileShown(*m_dialog, [&] {
        if (closeCall) {
            m_dialog->close();
        } else {
            QCloseEvent event;
            QApplication::sendEvent(m_dialog.get(), &event);
        }
    });
    QCOMPARE(m_dialog->showModal(), int(Form::mrCancel));
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestForm::throwingActivationStillRestores()
{
    tavrel::test::Feedback feedback;
    auto* button = new tavrel::PushButton(QStringLiteral("x"), m_main.get());
    button->setGeometry(10, 10, 60, 25);
    button->show();
    connect(button, &QPushButton::clicked, m_dialog.get(), [this] { m_dialog->showModal(); });
    auto throwing = connect(m_dialog.get(), &Form::activated, this,
                            [] { throw std::runtime_error("Activation failed"); });

    QTest::mouseClick(m_main->windowHandle(), Qt::LeftButton, {}, QPoint(40, 22));
    QCOMPARE(feedback.errors, QStringList{"Activation failed."});
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(Form::focusedForm(), m_main.get());

    // The dialog can be shown again.
    disconnect(throwing);
    whileShown(*m_dialog, [&] { m_dialog->setModalResult(Form::mrOk); });
    QCOMPARE(m_dialog->showModal(), int(Form::mrOk));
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
    const QSize border = m_main->frameGeometry().size() - m_main->size();
    m_main->setClientSize(mainFrame.width() - border.width(), mainFrame.height() - border.height());
    m_main->move(mainFrame.topLeft());
    QCOMPARE(m_main->frameGeometry(), mainFrame);
    m_dialog->setClientSize(dialogFrame.width() - border.width(),
                            dialogFrame.height() - border.height());
    m_dialog->setMainFormCenter(true);
    QRect shownAt;
    whileShown(*m_dialog, [&] {
        shownAt = m_dialog->frameGeometry();
        m_dialog->setModalResult(Form::mrOk);
    });
    m_dialog->showModal();
    QCOMPARE(shownAt, QRect(dialogPos, dialogFrame));
}

void TestForm::laterShowingsKeepPosition()
{
    m_dialog->setMainFormCenter(true);
    QPoint firstAt;
    whileShown(*m_dialog, [&] {
        firstAt = m_dialog->pos();
        // The user drags it elsewhere.
        m_dialog->move(30, 40);
        m_dialog->setModalResult(Form::mrOk);
    });
    m_dialog->showModal();
    QCOMPARE(firstAt, QPoint(190, 160));

    m_main->move(300, 200);
    QPoint secondAt;
    whileShown(*m_dialog, [&] {
        secondAt = m_dialog->pos();
        m_dialog->setModalResult(Form::mrOk);
    });
    m_dialog->showModal();
    QCOMPARE(secondAt, QPoint(30, 40));
}

void TestForm::dialogClosingDoesNotReactivateMain()
{
    QSignalSpy mainActivated(m_main.get(), &Form::activated);
    whileShown(*m_dialog, [&] { m_dialog->closeForm(); });
    m_dialog->showModal();
    QTRY_COMPARE(QApplication::activeWindow(), m_main.get());
    QCOMPARE(mainActivated.count(), 0);
    QCOMPARE(Form::focusedForm(), m_main.get());
}

TAVREL_TEST_MAIN(TestForm)
#include "test_form.moc"
