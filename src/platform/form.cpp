// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form.h"

#include "platform/assistive_port.h"

#ifdef Q_OS_WIN
#include "fences/modal_loop.h"
#endif

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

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
        // Windows' event dispatcher can lose the quit of a handler that runs events itself.
        fences::quitAgainBeforeWaiting(loop, [this] { return m_modalResult != mrNone; });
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
