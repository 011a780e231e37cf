#pragma once

// The program as its start-up builds it (the four windows created hidden, in order, through the
// application object), with the main window shown and activated as the event loop's start does,
// but without entering that loop: a benchmark drives the events itself.

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/application.h"

#include <QList>

namespace tavrel::bench {

inline void createProgram(Application& application)
{
    application.initialize();
    application.createForm(FMain);
    application.createForm(FAbout);
    application.createForm(FByte);
    application.createForm(FWord);
    FMain->show();
    Form::activate(FMain);
    QApplication::setActiveWindow(FMain);
}

// The four windows in the order the start-up creates them.
[[nodiscard]] inline QList<QWidget*> programWindows()
{
    return {FMain, FAbout, FByte, FWord};
}

} // namespace tavrel::bench
