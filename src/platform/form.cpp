// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form.h"

#include "platform/assistive_port.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>
#include <QThread>
#endif

#include <algorithm>

namespace tavrel {

namespace {

QPointer<Form>& focused()
{
    static QPointer<Form> form;
    return form;
}

QPointer<Form>& main()
{
    static QPointer<Form> form;
    return form;
}

#ifdef Q_OS_WIN
// Qt's Windows event dispatcher (QEventDispatcherWin32, read in Qt 6.8.2) ends a loop's wait on
// the one wake-up that quit() sends: an interrupt flag and a posted message. A handler that ends
// the showing and then runs events itself (processEvents, as a test's click and settle do) takes
// both: the first pass the flag, the next the message, and the loop, back from the handler,
// waits for the next message from the window system, dropping the timer Qt sets for posted
// events as meant for another loop. On the offscreen platform no other message comes; on a
// desktop the next mouse move ends the showing. So the quit is asked again whenever this loop,
// not one nested in it, is about to wait.
void quitAgainBeforeWaiting(QEventLoop& loop, const Form& form)
{
    const int level = QThread::currentThread()->loopLevel() + 1; // while loop.exec() runs
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, [&loop, &form, level] {
                         if (form.modalResult() != Form::mrNone &&
                             QThread::currentThread()->loopLevel() == level)
                             loop.quit();
                     });
}
#endif

} // namespace

Form::Form(Qt::WindowType type) : QWidget(nullptr, type)
{
    setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
#ifdef Q_OS_WIN
    // Windows gives a window of fixed size a sizing frame all the same, which the user can drag
    // and the system menu offers to size; the dialog frame is the single line that does not.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
#endif
}

Form::~Form() = default;

void Form::setCaption(const QString& caption)
{
    if (caption != windowTitle())
        setWindowTitle(caption);
}

void Form::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_modalLoop)
        m_modalLoop->quit();
}

int Form::showModal()
{
    Form* previous = focusedForm();
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    placeForFirstShowing();
    if (Form* owner = mainForm(); owner && owner != this) {
        winId();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    m_modalLoop = &loop;
    // Whatever ends the showing, even an exception from the activation handler, hides the
    // window and gives the focus back.
    struct Restore {
        Form* self;
        Form* previous;
        ~Restore()
        {
            self->m_modalLoop = nullptr;
            self->hide();
            focused() = previous;
            if (previous)
                previous->activateWindow();
        }
    } restore{this, previous};

    activate(this);
    if (m_modalResult == mrNone) {
#ifdef Q_OS_WIN
        quitAgainBeforeWaiting(loop, *this);
#endif
        loop.exec(QEventLoop::DialogExec);
    }
    return m_modalResult;
}

void Form::closeForm()
{
    if (m_modalLoop)
        setModalResult(mrCancel);
    else
        close();
}

Form* Form::mainForm()
{
    return main();
}

void Form::setMainForm(Form* form)
{
    main() = form;
}

Form* Form::focusedForm()
{
    return focused();
}

void Form::activate(Form* form)
{
    reportActivation(*form);
    focused() = form;
    emit form->activated();
}

void Form::closeEvent(QCloseEvent* event)
{
    // The title bar's close button on a modal window only ends its showing.
    if (m_modalLoop) {
        event->ignore();
        setModalResult(mrCancel);
        return;
    }
    QWidget::closeEvent(event);
}

void Form::placeForFirstShowing()
{
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    const Form* owner = mainForm();
    if (!m_centerOnFirstShowing || !owner || owner == this)
        return;
    // Outer frames are centred and kept off negative coordinates, so that the title bar stays
    // within reach. This window has no frame yet: it will get one like the main window's, and
    // move() places that frame.
    const QRect over = owner->frameGeometry();
    const QSize outer = size() + over.size() - owner->size();
    const int left = std::max(0, over.x() + (over.width() - outer.width()) / 2);
    const int top = std::max(0, over.y() + (over.height() - outer.height()) / 2);
    move(left, top);
}

} // namespace tavrel
