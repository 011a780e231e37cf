// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application.h"

#include "platform/feedback.h"
#include "platform/handler.h"
#include "platform/hints.h"

#include <QFileInfo>

namespace tavrel {

// Shows the main window, runs the event loop and destroys the windows at the end. Events pass
// through notify(), which turns a std::exception into an error box worded by titleFor() and
// messageFor(). Without a main form, run() returns 0 at once.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application()
{
    // Later windows may refer to earlier ones; destroy them in reverse order of creation.
    while (!m_forms.empty())
        m_forms.pop_back();
    // The main form may be among those just destroyed, so the pointer must not stay behind.
    Form::setMainForm(nullptr);
}

void Application::initialize()
{
    installHintPolicy(*this);
}

int Application::run()
{
    Form* main = Form::mainForm();
    if (!main)
        return 0;
    main->show();
    Form::activate(main);
    return exec();
}

void Application::showException(const std::exception& error) const
{
    tavrel::showException(error);
}

void showException(const std::exception& error)
{
    showErrorBox(Application::titleFor(QCoreApplication::applicationFilePath()),
                 Application::messageFor(error.what()));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showException(error);
    }
    return false;
}

QString Application::titleFor(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    // With no dot, indexOf() gives -1 and left(-1) keeps the whole name; "TAVREL.bin.exe" is cut
    // to "TAVREL" and ends as "Tavrel".
    const QString stem = name.left(name.indexOf('.'));
    return stem.left(1) + stem.mid(1).toLower();
}

QString Application::messageFor(const std::string& message)
{
    std::string shown = message;
    // Without the cast, UTF-8 bytes from 0x80 up would compare as negative where char is signed.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return QString::fromStdString(shown);
}

} // namespace tavrel
