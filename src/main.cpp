// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up: create the four windows, hidden and in this order, then run the event loop.

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

bool displayAvailable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tavrel;
    if (!displayAvailable()) {
        std::fputs("tavrel: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                   "unset)\n",
                   stderr);
        return 1;
    }
    Application application(argc, argv);
    try {
        application.initialize();
        application.createForm(FMain);
        application.createForm(FAbout);
        application.createForm(FByte);
        application.createForm(FWord);
        application.run();
    } catch (const std::exception& error) {
        application.showException(error);
    }
    return 0;
}
