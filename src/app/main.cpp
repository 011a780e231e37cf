// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up: create the four windows, hidden and in this order, then run the event loop.

#include "access/accessibility.h"
#include "access/accessibility_status.h"
#include "app/start_watch.h"
#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/application.h"
#include "platform/look.h"

#include <exception>

int main(int argc, char** argv)
{
    using namespace tavrel;
    // Names the window to a Wayland compositor, which matches it to its desktop entry and icon.
    Application::setDesktopFileName(QStringLiteral(TAVREL_APP_ID));
    // Where no window can open, ends with one line and status 1 instead of the toolkit's abort.
    StartWatch start;
    Application application(argc, argv);
    start.release();
    followAccessibilityStatus();
    try {
        application.initialize();
        installAccessibility();
        {
            // The decimal field's face: the first edit made, and shown from the first frame.
            const ScopedDefaultFont face(uiFont(19));
            application.createForm(FMain);
            application.createForm(FAbout);
            application.createForm(FByte);
            application.createForm(FWord);
        }
        application.run();
    } catch (const std::exception& error) {
        application.showException(error);
    }
    return 0;
}
