// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which display the start-up looks for, as the command line and the environment choose it, and
// the one line it gives when that display does not answer.

#include "app/display_check.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A socket that listens where a Wayland compositor would, in the runtime folder of the test.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path) : fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::memcpy(address.sun_path, bytes.constData(), bytes.size() + 1);
        listening = fd >= 0 &&
                    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    listen(fd, 4) == 0;
    }
    ~ListeningSocket() { close(fd); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    bool listening = false;

private:
    int fd;
};

void setOrUnset(const char* name, const QString& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toLocal8Bit());
}

} // namespace

class DisplayCheckTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void problem_data();
    void problem();
    void waylandSocketHandedOver();

private:
    QTemporaryDir runtime;
    std::unique_ptr<ListeningSocket> compositor;
};

void DisplayCheckTest::initTestCase()
{
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    compositor = std::make_unique<ListeningSocket>(runtime.filePath("compositor"));
    QVERIFY(compositor->listening);
}

void DisplayCheckTest::problem_data()
{
    // A null text leaves the variable unset. No X server answers at ":tavrel-none".
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");

    const QString none;
    const QString deadX = ":tavrel-none";
    const QString noX = "tavrel: cannot reach the display :tavrel-none";
    const QString noWayland = "tavrel: cannot reach the Wayland display ";
    QTest::newRow("X display does not answer")
        << none << deadX << none << none << QStringList{} << noX;
    QTest::newRow("xcb chosen, X display does not answer")
        << "xcb" << deadX << none << none << QStringList{} << noX;
    QTest::newRow("nothing set") << none << none << none << none << QStringList{}
                                 << "tavrel: no display to open a window on (DISPLAY is unset)";
    QTest::newRow("a Wayland display alone is not used by X")
        << none << none << "compositor" << none << QStringList{}
        << "tavrel: no display to open a window on (DISPLAY is unset)";
    QTest::newRow("-display names the dead one")
        << none << none << none << none << QStringList{"-display", deadX} << noX;
    QTest::newRow("offscreen needs no display")
        << "offscreen" << deadX << none << none << QStringList{} << QString("");
    QTest::newRow("-platform offscreen over xcb")
        << "xcb" << deadX << none << none << QStringList{"-platform", "offscreen"} << QString("");
    QTest::newRow("Wayland compositor listens")
        << "wayland" << deadX << "compositor" << none << QStringList{} << QString("");
    QTest::newRow("Wayland compositor listens at an absolute path")
        << "wayland" << none << runtime.filePath("compositor") << none << QStringList{}
        << QString("");
    QTest::newRow("Wayland compositor missing")
        << "wayland" << deadX << "gone" << none << QStringList{} << noWayland + "gone";
    QTest::newRow("Wayland default name missing")
        << "wayland" << none << none << none << QStringList{} << noWayland + "wayland-0";
    QTest::newRow("first of a list missing, second needs no display")
        << "wayland;offscreen" << none << "gone" << none << QStringList{} << QString("");
    QTest::newRow("every one of a list missing: the first is named")
        << "wayland;xcb" << deadX << "gone" << none << QStringList{} << noWayland + "gone";
    QTest::newRow("Wayland session with its compositor")
        << none << deadX << "compositor"
        << "wayland" << QStringList{} << QString("");
    QTest::newRow("Wayland session without, X missing too")
        << none << deadX << "gone"
        << "wayland" << QStringList{} << noWayland + "gone";
}

void DisplayCheckTest::problem()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, session);
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);

    setOrUnset("QT_QPA_PLATFORM", platform);
    setOrUnset("DISPLAY", display);
    setOrUnset("WAYLAND_DISPLAY", wayland);
    setOrUnset("XDG_SESSION_TYPE", session);
    arguments.prepend("tavrel");
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const tavrel::DisplayCheck check(int(bytes.size()), argv.data());
    QCOMPARE(QString::fromStdString(check.problem()), line);
}

// A compositor that starts the program may give it a connected socket and no display name.
void DisplayCheckTest::waylandSocketHandedOver()
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    qputenv("WAYLAND_DISPLAY", "gone");
    char name[] = "tavrel";
    char* argv[] = {name, nullptr};
    QCOMPARE(tavrel::DisplayCheck(1, argv).problem(),
             "tavrel: cannot reach the Wayland display gone");
    qputenv("WAYLAND_SOCKET", "3");
    QCOMPARE(tavrel::DisplayCheck(1, argv).problem(), "");
    qunsetenv("WAYLAND_SOCKET");
}

QTEST_GUILESS_MAIN(DisplayCheckTest)
#include "test_display_check.moc"
