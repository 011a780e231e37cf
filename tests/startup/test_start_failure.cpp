// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The line for a start the toolkit gave up, from the messages it logged before its fatal one,
// exactly as Qt 6.4, 6.8 and 6.11 log them; and the watch that holds the messages until the
// application object exists and then hands them on.

#include "app/start_failure.h"
#include "app/start_watch.h"

#include <QLoggingCategory>
#include <QtTest>

#include <string>
#include <vector>

namespace {

// Checks the one-line reason a program prints when its toolkit cannot start, along with the two
// pieces that feed it. The rows pass a list of logged messages, a fatal text and a set of
// variables to tavrel::cannotOpenLine and compare the whole result. A second test reads
// tavrel::WaylandEnvironment from the real process environment. A third puts tavrel::StartWatch
// over a recording handler, which collects into a vector at file scope, and checks when and in
// what order messages get through.
const QString prefix = QStringLiteral("tavrel: cannot open a window: ");
const QString noX = QStringLiteral("no X display is named (DISPLAY is not set)");

// The fatal message of every release when no platform was created, the plugins it lists aside.
const QString noPlatform = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n");
// As Qt 6.4 and 6.8 give it without the Wayland plugin, and 6.11 with it, which its base has.
const QString noPlatformX11 =
    noPlatform + "\nAvailable platform plugins are: minimal, linuxfb, offscreen, xcb, eglfs, vnc, "
                 "vkkhrdisplay, minimalegl.\n";
const QString noPlatformWayland =
    noPlatform +
    "\nAvailable platform plugins are: minimal, linuxfb, offscreen, xcb, wayland-brcm, "
    "wayland-egl, wayland, eglfs, vnc, vkkhrdisplay, minimalegl.\n";
// Qt 6.5 and later log it whenever the X platform does not start, whatever the reason.
const QString xcbCursor = QStringLiteral(
    "From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb platform plugin.");

// In most rows this follows a message that already gives the cause, and then it adds nothing to
// the expected line; standing alone, it becomes "did not start".
QString loadFailed(const QString& platform)
{
    return "Could not load the Qt platform plugin \"" + platform +
           "\" in \"\" even though it was found.";
}

QString notFound(const QString& platform)
{
    return "Could not find the Qt platform plugin \"" + platform + "\" in \"\"";
}

// The variables of a row, "NAME=value" each, as the Wayland client library would read them.
tavrel::WaylandEnvironment waylandOf(const QStringList& environment)
{
    // A variable the row leaves out keeps its default here, so an unset WAYLAND_DISPLAY stays
    // distinct from "WAYLAND_DISPLAY=", which stores an empty string.
    tavrel::WaylandEnvironment wayland;
    for (const QString& setting : environment) {
        const QString name = setting.section('=', 0, 0);
        // Takes everything after the first '=', so a value that itself holds '=' stays whole, and
        // "WAYLAND_DISPLAY=" yields an empty value.
        const std::string value = setting.section('=', 1).toStdString();
        // For WAYLAND_SOCKET only its presence counts: "WAYLAND_SOCKET=37" sets the flag and the
        // 37 is dropped. A name not listed here is ignored.
        if (name == "WAYLAND_DISPLAY")
            wayland.display = value;
        else if (name == "XDG_RUNTIME_DIR")
            wayland.runtimeFolder = value;
        else if (name == "WAYLAND_SOCKET")
            wayland.socketHandedOver = true;
    }
    return wayland;
}

// What a handler was given: type, category and text.
struct Recorded {
    QtMsgType type;
    QString category;
    QString text;
    bool operator==(const Recorded&) const = default;
};
// At file scope because a Qt message handler is a plain function pointer and cannot carry an
// object of its own.
std::vector<Recorded> recorded;

void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Copies category and text, since the context's pointers need not outlive the call and the
    // comparison comes later.
    recorded.push_back({type, QString::fromLatin1(context.category), text});
}

} // namespace

// Qt Test runs the private slots as tests, except that it pairs line_data() with line() by the
// "_data" suffix and runs line() once for each row.
class TestStartFailure : public QObject {
    Q_OBJECT

private slots:
    void line_data();
    void line();
    void waylandEnvironment();
    void watchHoldsUntilReleased();
};

void TestStartFailure::line_data()
{
    // Names and types here must match the QFETCH calls in line(), and the order must match the
    // order in which `row` streams its values.
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QString>("fatal");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("line");

    const QStringList runtime{"XDG_RUNTIME_DIR=/run/user/1000"};
    // Puts the common prefix before the expected text, so that each row spells out only the
    // reasons.
    const auto row = [](const char* name, const QStringList& logged, const QString& fatal,
                        const QStringList& environment, const QString& line) {
        QTest::newRow(name) << logged << fatal << environment << prefix + line;
    };

    // X, by DISPLAY, -display or --display.
    row("6.4: X does not answer", {"could not connect to display :97", loadFailed("xcb")},
        noPlatformX11, runtime, "the X display :97 does not answer");
    // The message ends right after "display " because the name is empty; the expected line then
    // says that none is named instead of quoting an empty one.
    row("6.4: no X display named", {"could not connect to display ", loadFailed("xcb")},
        noPlatformX11, runtime, noX);
    // The cursor hint stands between the two messages, yet the expected line equals the 6.4 one:
    // the hint must not pass for a reason.
    row("6.8: X does not answer",
        {"could not connect to display :97", xcbCursor, loadFailed("xcb")}, noPlatformX11, runtime,
        "the X display :97 does not answer");
    row("6.11: no X display named", {"could not connect to display ", xcbCursor, loadFailed("xcb")},
        noPlatformWayland, runtime, noX);

    // Wayland: the socket is where the client library looked, which the message does not say.
    row("6.4: no compositor, then no X",
        {"Failed to create wl_display (No such file or directory)", loadFailed("wayland"),
         "could not connect to display ", loadFailed("xcb")},
        noPlatformX11, runtime + QStringList{"WAYLAND_DISPLAY=tavrel-none"},
        "no Wayland compositor listens at /run/user/1000/tavrel-none; " + noX);
    // Two platforms were tried, so two reasons are expected, in the order logged and joined by ";
    // ".
    row("6.11: no compositor, then no X",
        {"Failed to create wl_display (No such file or directory)", loadFailed("wayland"),
         "could not connect to display ", xcbCursor, loadFailed("xcb")},
        noPlatformWayland, runtime + QStringList{"WAYLAND_DISPLAY=tavrel-none"},
        "no Wayland compositor listens at /run/user/1000/tavrel-none; " + noX);
    // With WAYLAND_DISPLAY unset the name falls back to wayland-0, which under the runtime folder
    // /run/user/1000 gives /run/user/1000/wayland-0.
    row("6.8: Wayland session without a compositor, then X does not answer",
        {"Failed to create wl_display (No such file or directory)", loadFailed("wayland"),
         "could not connect to display :97", xcbCursor, loadFailed("xcb")},
        noPlatformX11, runtime,
        "no Wayland compositor listens at /run/user/1000/wayland-0; "
        "the X display :97 does not answer");
    row("6.4: no compositor at the default name",
        {"Failed to create wl_display (No such file or directory)", loadFailed("wayland")},
        noPlatformX11, runtime, "no Wayland compositor listens at /run/user/1000/wayland-0");
    // Set but empty does not fall back to wayland-0: the empty name is joined as it is, so the
    // expected path ends at the folder's slash.
    row("6.4: WAYLAND_DISPLAY set and empty",
        {"Failed to create wl_display (Connection refused)", loadFailed("wayland")}, noPlatformX11,
        runtime + QStringList{"WAYLAND_DISPLAY="},
        "no Wayland compositor listens at /run/user/1000/");
    // An absolute WAYLAND_DISPLAY is the whole path, and the runtime folder is not put before it.
    // The EGL message adds no reason of its own.
    row("6.4: wayland-egl at an absolute path",
        {"Failed to create wl_display (No such file or directory)",
         "Failed to initialize EGL display 3001", loadFailed("wayland-egl")},
        noPlatformX11, runtime + QStringList{"WAYLAND_DISPLAY=/nonexistent/compositor"},
        "no Wayland compositor listens at /nonexistent/compositor");
    // Without a runtime folder no path can be formed, so the line gives the display's name. The
    // '/tmp/runtime-root' of the first message must not be taken for the place searched.
    row("6.4: no runtime folder",
        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'",
         "Failed to create wl_display (No such file or directory)", loadFailed("wayland")},
        noPlatformX11, {},
        "the Wayland display wayland-0 has no socket (XDG_RUNTIME_DIR is not set)");
    // A socket handed over wins over WAYLAND_DISPLAY, although both are set: the line must not
    // name tavrel-none.
    row("6.4: a socket handed over that is none",
        {"Failed to create wl_display (Bad file descriptor)", loadFailed("wayland")}, noPlatformX11,
        runtime + QStringList{"WAYLAND_SOCKET=37", "WAYLAND_DISPLAY=tavrel-none"},
        "the Wayland socket handed over in WAYLAND_SOCKET does not answer");

    // Plugins.
    row("6.4: plugin not installed", {notFound("tavrel-none")}, noPlatformX11, runtime,
        "the platform plugin \"tavrel-none\" is not installed");
    // The missing plugin is the reason here; WAYLAND_DISPLAY is set but leaves no trace, as no
    // connection was tried.
    row("6.4: no Wayland plugin, then X",
        {notFound("wayland"), "could not connect to display :97", loadFailed("xcb")}, noPlatformX11,
        runtime + QStringList{"WAYLAND_DISPLAY=tavrel-none"},
        "the platform plugin \"wayland\" is not installed; the X display :97 does not answer");
    row("6.8: no Wayland plugin, then no X",
        {notFound("wayland"), "could not connect to display ", xcbCursor, loadFailed("xcb")},
        noPlatformX11, runtime + QStringList{"WAYLAND_DISPLAY=tavrel-none"},
        "the platform plugin \"wayland\" is not installed; " + noX);
    row("6.11: plugin not installed", {notFound("tavrel-none")}, noPlatformWayland, runtime,
        "the platform plugin \"tavrel-none\" is not installed");
    // Nothing before the first load failure explains it, so that failure is itself the reason,
    // while the one for xcb is covered by the display message before it.
    row("6.4: plugin installed that does not start, then X",
        {loadFailed("tavrel-standin"), "could not connect to display :97", loadFailed("xcb")},
        noPlatformX11, runtime,
        "the platform plugin \"tavrel-standin\" did not start; the X display :97 does not answer");

    // What the toolkit's logging rules or another fatal message leave.
    row("6.4: the plugin category's info off", {"could not connect to display :97"}, noPlatformX11,
        runtime, "the X display :97 does not answer");
    // With no reason in the log the fatal text stands in, cut before its blank line and the list
    // of plugins.
    row("6.4: nothing logged", {}, noPlatformX11, runtime,
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.");
    // The logged message is no reason for the failure and is left out, so the line holds the fatal
    // text alone.
    row("6.4: eglfs without a DRM device",
        {"QStandardPaths: wrong permissions on runtime directory /tmp/r, 0755 instead of 0700"},
        "Could not find DRM device!", runtime, "Could not find DRM device!");
    // A fatal text with a cause of its own is appended after the logged reasons, unlike the
    // general "no Qt platform plugin" text, which is dropped once there is a reason.
    row("6.4: X does not answer, then eglfs without a DRM device",
        {"could not connect to display :97", loadFailed("xcb")}, "Could not find DRM device!",
        runtime, "the X display :97 does not answer; Could not find DRM device!");
    row("6.11: X does not answer, then eglfs without a DRM device",
        {"could not connect to display :97", xcbCursor, loadFailed("xcb")},
        "Could not find DRM device!", runtime,
        "the X display :97 does not answer; Could not find DRM device!");
}

void TestStartFailure::line()
{
    QFETCH(QStringList, logged);
    QFETCH(QString, fatal);
    QFETCH(QStringList, environment);
    QFETCH(QString, line);

    std::vector<std::string> messages;
    for (const QString& message : logged)
        messages.push_back(message.toStdString());
    // The environment comes from the row and not from the process, so the session the tests run in
    // cannot change the result.
    const std::string made =
        tavrel::cannotOpenLine(messages, fatal.toStdString(), waylandOf(environment));
    QCOMPARE(QString::fromStdString(made), line);
}

void TestStartFailure::waylandEnvironment()
{
    // Unset first, because a desktop session running the tests may have passed these variables on.
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_SOCKET");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
    tavrel::WaylandEnvironment wayland = tavrel::WaylandEnvironment::current();
    QVERIFY(!wayland.display.has_value());
    QCOMPARE(wayland.runtimeFolder, "/run/user/1000");
    QVERIFY(!wayland.socketHandedOver);

    // Turns each of the three variables round from the first reading, so a result that ignored the
    // environment would fail one of the two.
    qputenv("WAYLAND_DISPLAY", "");
    qputenv("WAYLAND_SOCKET", "3");
    qunsetenv("XDG_RUNTIME_DIR");
    wayland = tavrel::WaylandEnvironment::current();
    // Set and empty must arrive as an empty string and not as no value, since the two lead to
    // different socket paths in the rows above.
    QCOMPARE(wayland.display, std::optional<std::string>(""));
    QCOMPARE(wayland.runtimeFolder, "");
    QVERIFY(wayland.socketHandedOver);
}

void TestStartFailure::watchHoldsUntilReleased()
{
    // Named as Qt's own plugin category, to show that a held message keeps its category and its
    // info type when it is handed on.
    static const QLoggingCategory plugins("qt.qpa.plugin");
    recorded.clear();
    // Installed before the watch is made, so that this is the handler the watch finds in place and
    // has to hand its messages to.
    const QtMessageHandler testLog = qInstallMessageHandler(record);
    // Noted now and verified later: a failing QVERIFY returns from the function at once and would
    // leave `record` installed.
    bool heldBack = false;
    {
        tavrel::StartWatch watch;
        qWarning("could not connect to display :97");
        qCInfo(plugins, "Could not load the Qt platform plugin");
        heldBack = recorded.empty();
        watch.release();
        // Logged after the release but while the watch still exists: it must come through, behind
        // the two held messages.
        qWarning("after");
    }
    qWarning("after the watch");
    // Installing a handler returns the one it replaces, so this both restores the test's own log
    // and shows what the watch left installed.
    const QtMessageHandler current = qInstallMessageHandler(testLog);
    QVERIFY(heldBack);
    QVERIFY(current == &record);
    // Each message once, in the order logged; a held message handed on twice, or after "after",
    // would break the comparison.
    const std::vector<Recorded> expected{
        {QtWarningMsg, "default", "could not connect to display :97"},
        {QtInfoMsg, "qt.qpa.plugin", "Could not load the Qt platform plugin"},
        {QtWarningMsg, "default", "after"},
        {QtWarningMsg, "default", "after the watch"},
    };
    QVERIFY(recorded == expected);
}

// The guiless main creates a QCoreApplication, so these tests need neither a display nor a
// platform plugin.
QTEST_GUILESS_MAIN(TestStartFailure)
#include "test_start_failure.moc"
