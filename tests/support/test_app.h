// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every test program shares: our application object (so that an exception raised while an
// event is handled lands in the error box, as in the program), and recorders for the beep and
// the error box.

#include "platform/application.h"
#include "platform/feedback.h"

#include <QStringList>
#include <QTest>

// Where a test links the screen-reader layer, and so sees its include root, its application
// installs that layer as the program's start-up does.
#if __has_include("access/accessibility.h")
#include "access/accessibility.h"
#define TAVREL_TEST_INSTALL_ACCESSIBILITY tavrel::installAccessibility();
#else
#define TAVREL_TEST_INSTALL_ACCESSIBILITY
#endif

namespace tavrel::test {

// Counts beeps and collects error boxes while it lives.
class Feedback {
public:
    Feedback()
    {
        setBeepHandler([this] { ++beeps; });
        setErrorBoxHandler([this](const QString& title, const QString& message) {
            titles << title;
            errors << message;
        });
    }
    ~Feedback()
    {
        setBeepHandler({});
        setErrorBoxHandler({});
    }
    Feedback(const Feedback&) = delete;
    Feedback& operator=(const Feedback&) = delete;

    int beeps = 0;
    QStringList titles;
    QStringList errors;
};

} // namespace tavrel::test

// Like QTEST_MAIN, with our application object.
#define TAVREL_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        tavrel::Application app(argc, argv);                                                       \
        app.initialize();                                                                          \
        TAVREL_TEST_INSTALL_ACCESSIBILITY                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
