// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Counts the widgets of the real program's four windows and of the baseline's, by kind and
// place, and says where they differ: the baseline must mirror the program widget for widget.
//
//   tavrel_census            counts of both, and the differences (exit 1 if any)
//   tavrel_census --detail   the same with one line per widget

#include "baseline/bare_windows.h"
#include "support/census.h"
#include "support/real_program.h"

#include <QTextStream>

#include <cstring>

int main(int argc, char** argv)
{
    const bool detailed = argc > 1 && std::strcmp(argv[1], "--detail") == 0;
    tavrel::Application application(argc, argv);
    tavrel::bench::createProgram(application);

    QList<tavrel::bench::WindowCensus> real;
    for (QWidget* window : tavrel::bench::programWindows())
        real << tavrel::bench::censusOf(*window);

    tavrel::bench::BareWindows bare;
    QList<tavrel::bench::WindowCensus> baseline;
    for (QWidget* window : bare.windows())
        baseline << tavrel::bench::censusOf(*window);

    QTextStream out(stdout);
    out << "tavrel:\n"
        << describe(real, detailed) << "\n\nbaseline:\n"
        << describe(baseline, detailed) << "\n\n";
    const QStringList diff = differences(real, baseline);
    if (diff.isEmpty()) {
        out << "The baseline mirrors the program: same kinds, counts and places.\n";
        return 0;
    }
    out << "Differences:\n  " << diff.join("\n  ") << '\n';
    return 1;
}
