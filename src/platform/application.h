// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/form.h"

#include <QApplication>

#include <exception>
#include <memory>
#include <vector>

namespace tavrel {

// The application object: creates the windows, runs the event loop and shows any exception
// raised while one event is handled in an error box, after which the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    void initialize();

    // Creates a hidden window and stores it in `instance`; the first one becomes the main window.
    template <typename T> void createForm(T*& instance)
    {
        auto form = std::make_unique<T>();
        instance = form.get();
        if (!Form::mainForm())
            Form::setMainForm(instance);
        m_forms.push_back(std::move(form));
    }

    // Shows the main window, activates it and dispatches events until it closes.
    int run();

    void showException(const std::exception& error) const;
    bool notify(QObject* receiver, QEvent* event) override;

    // The error box's title: the executable's name without folder, cut at its first ".",
    // lower case after the first character.
    [[nodiscard]] static QString titleFor(const QString& executablePath);
    // The message with "." appended when its last byte is above ".".
    [[nodiscard]] static QString messageFor(const std::string& message);

private:
    std::vector<std::unique_ptr<Form>> m_forms;
};

} // namespace tavrel
