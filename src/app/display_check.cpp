// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display_check.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel {

namespace {

// The value of a variable; nothing when it is not set, which is not the same as set and empty.
std::optional<std::string_view> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

std::string_view environment(const char* name)
{
    return variable(name).value_or("");
}

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return result;
}

// The entries of a list, the empty ones left out.
std::vector<std::string_view> split(std::string_view list, char separator)
{
    std::vector<std::string_view> entries;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(separator));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        if (!entry.empty())
            entries.push_back(entry);
    }
    return entries;
}

// The value of one of the toolkit's options: "-name value" or "--name value", the last one given
// counting. Qt takes neither "-name=value" nor "--" as the end of the options.
std::optional<std::string_view> option(int argc, char** argv, std::string_view name)
{
    std::optional<std::string_view> value;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument.size() == name.size() + 1 && argument[0] == '-' && argument.substr(1) == name)
            value = argv[++i];
    }
    return value;
}

// The platforms the toolkit tries, in its order, each without its ":options". A list such as
// "wayland;xcb" is tried from the left; the toolkit matches names in any case. Without a choice,
// Qt 6.4 tries Wayland first wherever WAYLAND_DISPLAY is set or the session says it is Wayland,
// and X next.
std::vector<std::string> platforms(int argc, char** argv)
{
    std::string_view chosen = option(argc, argv, "platform").value_or("");
    if (chosen.empty())
        chosen = environment("QT_QPA_PLATFORM");
    if (chosen.empty()) {
        if (variable("WAYLAND_DISPLAY") || environment("XDG_SESSION_TYPE") == "wayland")
            return {"wayland", "xcb"};
        return {"xcb"};
    }
    std::vector<std::string> names;
    for (const std::string_view entry : split(chosen, ';'))
        names.push_back(lower(entry.substr(0, entry.find(':'))));
    return names;
}

// Whether a plugin file declares the platform among its keys; its metadata is read without
// loading it.
bool declares(const QFileInfo& file, const std::string& platform)
{
    // A relative name would be looked for in the library paths instead.
    const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
    const QJsonArray keys = metaData.value("MetaData").toObject().value("Keys").toArray();
    return std::any_of(keys.begin(), keys.end(), [&](const QJsonValue& key) {
        return lower(key.toString().toStdString()) == platform;
    });
}

// Whether a platform plugin for the name is installed where the toolkit looks for one: the
// folders given by -platformpluginpath and QT_QPA_PLATFORM_PLUGIN_PATH, and "platforms" in each
// of its plugin folders (QT_PLUGIN_PATH, the installed one, the executable's own). Qt takes any
// file there whose metadata carries the name, whatever the file is called; its own plugins are
// called libq<name>.so, which spares reading the others.
bool installed(const std::string& platform, int argc, char** argv)
{
    // Qt's own file functions: the toolkit's plugin search runs through them anyway.
    const auto text = [](std::string_view name) {
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    };
    std::vector<QDir> folders;
    const auto look = [&folders](const QString& folder) {
        if (!folder.isEmpty()) // not the current folder
            folders.emplace_back(folder);
    };
    look(text(option(argc, argv, "platformpluginpath").value_or("")));
    look(text(environment("QT_QPA_PLATFORM_PLUGIN_PATH")));
    for (const std::string_view entry : split(environment("QT_PLUGIN_PATH"), ':'))
        look(text(entry) + QLatin1String("/platforms"));
    look(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms"));
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!executable.isEmpty())
        look(QFileInfo(executable).path() + QLatin1String("/platforms"));

    const QString ownName = QLatin1String("libq") + text(platform) + QLatin1String(".so");
    for (const QDir& folder : folders) {
        if (QFileInfo::exists(folder.filePath(ownName)))
            return true;
    }
    for (const QDir& folder : folders) {
        for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
            if (declares(entry, platform))
                return true;
        }
    }
    return false;
}

// A connection to the X display, or null when it does not answer.
xcb_connection_t* xConnection(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) == 0)
        return connection;
    xcb_disconnect(connection);
    return nullptr;
}

// A compositor listens on a socket in the runtime folder, or at the absolute path given.
// WAYLAND_DISPLAY set but empty names the runtime folder itself, where nothing listens.
std::string waylandProblem()
{
    const std::string name(variable("WAYLAND_DISPLAY").value_or("wayland-0"));
    std::string path = name;
    if (!path.starts_with('/')) {
        const std::string_view runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return "the Wayland display " + name + " has no socket (XDG_RUNTIME_DIR is not set)";
        path = std::string(runtime) + '/' + name;
    }
    std::string problem = "no Wayland compositor listens at " + path;
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return problem;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {}; // out of descriptors: not ours to decide
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers ? "" : problem;
}

// Why the platform cannot open a window, or an empty text when it can or needs no display; an X
// connection that answers is left in `x`.
std::string problemOf(const std::string& platform, int argc, char** argv, xcb_connection_t*& x)
{
    if (!installed(platform, argc, argv))
        return "the platform plugin \"" + platform + "\" is not installed";
    if (platform == "xcb") {
        std::string name(option(argc, argv, "display").value_or(environment("DISPLAY")));
        if (name.empty())
            return "no X display is named (DISPLAY is not set)";
        x = xConnection(name);
        return x ? "" : "the X display " + name + " does not answer";
    }
    if (platform.starts_with("wayland")) {
        // A compositor that starts the program may hand it a connected socket instead.
        if (variable("WAYLAND_SOCKET"))
            return {};
        return waylandProblem();
    }
    // offscreen, minimal, vnc, linuxfb, eglfs and the like connect to no display server.
    return {};
}

} // namespace

DisplayCheck::DisplayCheck(int argc, char** argv)
{
    const std::vector<std::string> names = platforms(argc, argv);
    if (names.empty())
        return; // nothing to try: the toolkit says so itself
    std::string problems;
    for (const std::string& platform : names) {
        const std::string problem = problemOf(platform, argc, argv, m_x);
        if (problem.empty())
            return;
        problems += (problems.empty() ? "" : "; ") + problem;
    }
    m_found = "tavrel: cannot open a window: " + problems;
}

DisplayCheck::~DisplayCheck()
{
    release();
}

void DisplayCheck::release()
{
    if (m_x)
        xcb_disconnect(m_x);
    m_x = nullptr;
}

} // namespace tavrel
