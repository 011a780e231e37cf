// The baseline program: what Qt itself costs for the program's widgets. It creates the same
// four windows' worth of bare widgets, hidden, shows the first and runs the event loop.

#include "baseline/bare_windows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    tavrel::bench::BareWindows windows;
    windows.main.window->show();
    return QApplication::exec();
}
