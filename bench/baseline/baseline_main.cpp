// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline program: what Qt itself costs for the program's widgets. It creates the same
// four windows' worth of bare widgets, hidden, shows the first and runs the event loop.
//
//   tavrel_baseline            the bare widgets
//   tavrel_baseline --fonts    the same with the program's character heights, shared

#include "baseline/bare_windows.h"

#include <QApplication>

#include <cstring>

int main(int argc, char** argv)
{
    const bool programFonts = argc > 1 && std::strcmp(argv[1], "--fonts") == 0;
    QApplication application(argc, argv);
    tavrel::bench::BareWindows windows(programFonts);
    windows.main.window->show();
    return QApplication::exec();
}
