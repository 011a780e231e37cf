// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which platforms the start-up looks at, as the command line and the environment choose them in
// the toolkit's own order, and the one line it gives when none of them can open a window. A
// private Xvfb is the display that answers; a socket in the test's runtime folder is the Wayland
// compositor; the stand-in plugin stands for the Wayland platform plugin wherever a row needs one.

#include "app/display_check.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A socket that listens where a Wayland compositor would, in the runtime folder of the test.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::memcpy(address.sun_path, bytes.constData(), bytes.size() + 1);
        listening = m_fd >= 0 &&
                    bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    listen(m_fd, 4) == 0;
    }
    ~ListeningSocket() { close(m_fd); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    bool listening = false;

private:
    int m_fd;
};

// The variables the check reads; each row starts from none of them set but the two defaults.
const char* const checkedVariables[] = {
    "QT_QPA_PLATFORM",  "DISPLAY",         "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
    "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR", "QT_PLUGIN_PATH",  "QT_QPA_PLATFORM_PLUGIN_PATH",
};

const QString standIn = QStringLiteral(TAVREL_STANDIN_PLUGINS);
const QString dead = QStringLiteral(":tavrel-none"); // no X server answers there
const QString prefix = QStringLiteral("tavrel: cannot open a window: ");
const QString noDisplay = QStringLiteral("no X display is named (DISPLAY is not set)");

QString deadX()
{
    return "the X display " + dead + " does not answer";
}

QString notInstalled(const QString& platform)
{
    return "the platform plugin \"" + platform + "\" is not installed";
}

} // namespace

class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void problem_data();
    void problem();
    void cleanupTestCase();

private:
    // A row: the variables it sets ("NAME=value") or unsets ("NAME") over the defaults, the
    // command line after the program's name, and the line, empty when a window can open.
    void row(const char* name, const QStringList& environment, const QStringList& arguments,
             const QStringList& problems = {});
    QString noCompositor(const QString& name) const
    {
        return "no Wayland compositor listens at " + m_runtime.path() + '/' + name;
    }

    QTemporaryDir m_runtime;
    std::unique_ptr<ListeningSocket> m_compositor;
    QProcess m_xvfb;
    QString m_live;
};

void TestDisplayCheck::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    m_compositor = std::make_unique<ListeningSocket>(m_runtime.filePath("compositor"));
    QVERIFY(m_compositor->listening);
    // The server writes its display number when it accepts connections. Each row's check opens
    // and closes a connection; without -noreset the server would reset under the next row.
    m_xvfb.start("Xvfb",
                 {"-displayfd", "1", "-screen", "0", "64x64x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY2(m_xvfb.waitForStarted(), "no Xvfb: scripts/install-deps.sh installs it");
    while (!m_xvfb.canReadLine())
        QVERIFY2(m_xvfb.waitForReadyRead(20000), "Xvfb gave no display number");
    m_live = ':' + QString::fromLatin1(m_xvfb.readLine()).trimmed();
}

void TestDisplayCheck::row(const char* name, const QStringList& environment,
                           const QStringList& arguments, const QStringList& problems)
{
    QTest::newRow(name) << environment << arguments
                        << (problems.isEmpty() ? QString("") : prefix + problems.join("; "));
}

void TestDisplayCheck::problem_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");

    // X, named by DISPLAY or by the option in either form; Qt takes no "=" form.
    row("DISPLAY answers", {"DISPLAY=" + m_live}, {});
    row("DISPLAY does not answer", {"DISPLAY=" + dead}, {}, {deadX()});
    row("DISPLAY not set", {}, {}, {noDisplay});
    row("DISPLAY empty", {"DISPLAY="}, {}, {noDisplay});
    row("-display over DISPLAY", {"DISPLAY=" + m_live}, {"-display", dead}, {deadX()});
    row("--display over DISPLAY", {"DISPLAY=" + m_live}, {"--display", dead}, {deadX()});
    row("--display answers", {"DISPLAY=" + dead}, {"--display", m_live});
    row("the last -display counts", {}, {"-display", dead, "--display", m_live});
    row("-display=name is no option", {"DISPLAY=" + m_live}, {"-display=" + dead});
    row("--display=name is no option", {"DISPLAY=" + m_live}, {"--display=" + dead});
    row("-display without a name is ignored", {"DISPLAY=" + m_live}, {"-display"});
    row("-display after -- counts", {"DISPLAY=" + m_live}, {"--", "-display", dead}, {deadX()});

    // The platform, by the option over QT_QPA_PLATFORM, in any case, options after ":".
    row("QT_QPA_PLATFORM=offscreen", {"QT_QPA_PLATFORM=offscreen"}, {});
    row("QT_QPA_PLATFORM=xcb", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + dead}, {}, {deadX()});
    row("-platform offscreen over xcb", {"QT_QPA_PLATFORM=xcb"}, {"-platform", "offscreen"});
    row("--platform offscreen", {}, {"--platform", "offscreen"});
    row("-platform xcb over offscreen", {"QT_QPA_PLATFORM=offscreen", "DISPLAY=" + dead},
        {"-platform", "xcb"}, {deadX()});
    row("-platform with options", {}, {"-platform", "offscreen:fontengine=freetype"});
    row("QT_QPA_PLATFORM with options", {"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=" + dead}, {},
        {deadX()});
    row("-platform=name is no option", {}, {"-platform=offscreen"}, {noDisplay});
    row("--platform=name is no option", {}, {"--platform=offscreen"}, {noDisplay});
    row("the last -platform counts", {}, {"-platform", "offscreen", "--platform", "xcb"},
        {noDisplay});
    row("-platform without a name is ignored", {"QT_QPA_PLATFORM=offscreen"}, {"-platform"});
    row("names in any case", {"QT_QPA_PLATFORM=XCB", "DISPLAY=" + dead}, {}, {deadX()});
    row("Offscreen in any case", {"QT_QPA_PLATFORM=Offscreen"}, {});
    row("minimal needs no display", {"QT_QPA_PLATFORM=minimal"}, {});
    row("vnc needs no display", {"QT_QPA_PLATFORM=vnc"}, {});
    row("linuxfb needs no display", {"QT_QPA_PLATFORM=linuxfb"}, {});
    row("eglfs needs no display", {"QT_QPA_PLATFORM=eglfs"}, {});

    // Lists, tried from the left until one opens.
    row("past a missing plugin", {"QT_QPA_PLATFORM=tavrel-none;offscreen"}, {});
    row("past a dead compositor to X",
        {"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=gone", "DISPLAY=" + m_live}, {});
    row("a list in -platform", {}, {"-platform", "xcb;offscreen"});
    row("every one fails: each is named",
        {"QT_QPA_PLATFORM=wayland;xcb", "WAYLAND_DISPLAY=gone", "DISPLAY=" + dead}, {},
        {noCompositor("gone"), deadX()});
    row("empty entries are skipped", {"QT_QPA_PLATFORM=;offscreen;"}, {});
    row("a list of nothing is the toolkit's to refuse", {"QT_QPA_PLATFORM=;"}, {});

    // Nothing chosen: Wayland first where WAYLAND_DISPLAY is set or the session is Wayland.
    row("WAYLAND_DISPLAY alone", {"WAYLAND_DISPLAY=compositor"}, {});
    row("WAYLAND_DISPLAY gone, X answers", {"WAYLAND_DISPLAY=gone", "DISPLAY=" + m_live}, {});
    row("WAYLAND_DISPLAY gone, no X", {"WAYLAND_DISPLAY=gone"}, {},
        {noCompositor("gone"), noDisplay});
    row("WAYLAND_DISPLAY set and empty", {"WAYLAND_DISPLAY="}, {}, {noCompositor(""), noDisplay});
    row("Wayland session: wayland-0", {"XDG_SESSION_TYPE=wayland"}, {},
        {noCompositor("wayland-0"), noDisplay});
    row("X11 session with WAYLAND_DISPLAY", {"XDG_SESSION_TYPE=x11", "WAYLAND_DISPLAY=compositor"},
        {});
    row("the session type's case counts", {"XDG_SESSION_TYPE=Wayland"}, {}, {noDisplay});
    row("QT_QPA_PLATFORM over the session",
        {"XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=xcb", "DISPLAY=" + dead}, {}, {deadX()});
    row("-platform over WAYLAND_DISPLAY", {"WAYLAND_DISPLAY=gone", "DISPLAY=" + dead},
        {"-platform", "xcb"}, {deadX()});
    row("WAYLAND_SOCKET does not choose Wayland", {"WAYLAND_SOCKET=3"}, {}, {noDisplay});

    // Wayland chosen.
    row("compositor listens", {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=compositor"}, {});
    row("compositor at an absolute path",
        {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + m_runtime.filePath("compositor")}, {});
    row("no compositor at the default name", {"QT_QPA_PLATFORM=wayland"}, {},
        {noCompositor("wayland-0")});
    row("wayland-egl is Wayland too", {"QT_QPA_PLATFORM=wayland-egl", "WAYLAND_DISPLAY=gone"}, {},
        {noCompositor("gone")});
    row("no runtime folder", {"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR"}, {},
        {"the Wayland display wayland-0 has no socket (XDG_RUNTIME_DIR is not set)"});
    row("a socket handed over by the compositor",
        {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=gone", "WAYLAND_SOCKET=3"}, {});

    // Plugins, found by their metadata in every folder the toolkit searches.
    row("plugin not installed", {"QT_QPA_PLATFORM=tavrel-none"}, {}, {notInstalled("tavrel-none")});
    row("plugin through QT_PLUGIN_PATH", {"QT_QPA_PLATFORM=tavrel-standin"}, {});
    row("plugin through the second of QT_PLUGIN_PATH",
        {"QT_QPA_PLATFORM=tavrel-standin", "QT_PLUGIN_PATH=/nonexistent:" + standIn}, {});
    row("plugin through a relative QT_PLUGIN_PATH",
        {"QT_QPA_PLATFORM=tavrel-standin", "QT_PLUGIN_PATH=" + QDir().relativeFilePath(standIn)},
        {});
    row("plugin through -platformpluginpath", {"QT_PLUGIN_PATH"},
        {"-platformpluginpath", standIn + "/platforms", "-platform", "tavrel-standin"});
    row("plugin through QT_QPA_PLATFORM_PLUGIN_PATH",
        {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH=" + standIn + "/platforms",
         "QT_QPA_PLATFORM=tavrel-standin"},
        {});
    row("plugin nowhere searched", {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM=tavrel-standin"}, {},
        {notInstalled("tavrel-standin")});
    row("a name with a space is no plugin's", {"QT_QPA_PLATFORM= offscreen"}, {},
        {notInstalled(" offscreen")});
}

void TestDisplayCheck::problem()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);

    for (const char* name : checkedVariables)
        qunsetenv(name);
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    qputenv("QT_PLUGIN_PATH", standIn.toLocal8Bit());
    for (const QString& setting : environment) {
        const qsizetype equals = setting.indexOf('=');
        if (equals < 0)
            qunsetenv(setting.toLocal8Bit().constData());
        else
            qputenv(setting.left(equals).toLocal8Bit().constData(),
                    setting.mid(equals + 1).toLocal8Bit());
    }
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

void TestDisplayCheck::cleanupTestCase()
{
    m_xvfb.terminate();
    QVERIFY(m_xvfb.waitForFinished(20000));
}

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "test_display_check.moc"
