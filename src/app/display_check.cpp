// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display_check.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel {

namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of a toolkit option given on the command line as "-name value".
std::string_view option(int argc, char** argv, std::string_view name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name)
            return argv[i + 1];
    }
    return {};
}

// The platforms the toolkit may use, in its order. A Wayland session may end up on either.
std::vector<std::string_view> platforms(int argc, char** argv)
{
    std::string_view chosen = option(argc, argv, "-platform");
    if (chosen.empty())
        chosen = environment("QT_QPA_PLATFORM");
    if (chosen.empty())
        return environment("XDG_SESSION_TYPE") == "wayland"
                   ? std::vector<std::string_view>{"wayland", "xcb"}
                   : std::vector<std::string_view>{"xcb"};
    // A list such as "wayland;xcb" is tried from the left.
    std::vector<std::string_view> names;
    std::size_t start = 0;
    for (std::size_t end; (end = chosen.find(';', start)) != std::string_view::npos;
         start = end + 1)
        names.push_back(chosen.substr(start, end - start));
    names.push_back(chosen.substr(start));
    return names;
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
bool waylandAnswers(const std::string& display)
{
    std::string path = display;
    if (path.front() != '/') {
        const std::string_view runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = std::string(runtime) + '/' + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

// Why the platform cannot open a window, or an empty text when its display answers; an X
// connection that answers is left in `x`.
std::string problemOf(std::string_view platform, int argc, char** argv, xcb_connection_t*& x)
{
    if (platform == "xcb") {
        std::string name(option(argc, argv, "-display"));
        if (name.empty())
            name = environment("DISPLAY");
        if (name.empty())
            return "tavrel: no display to open a window on (DISPLAY is unset)";
        x = xConnection(name);
        return x ? "" : "tavrel: cannot reach the display " + name;
    }
    if (platform.starts_with("wayland")) {
        // A compositor that starts the program may hand it a connected socket instead.
        if (!environment("WAYLAND_SOCKET").empty())
            return {};
        std::string name(environment("WAYLAND_DISPLAY"));
        if (name.empty())
            name = "wayland-0"; // the toolkit's default
        return waylandAnswers(name) ? "" : "tavrel: cannot reach the Wayland display " + name;
    }
    // offscreen, vnc, eglfs and the like connect to no display server.
    return {};
}

} // namespace

DisplayCheck::DisplayCheck(int argc, char** argv)
{
    for (std::string_view platform : platforms(argc, argv)) {
        std::string line = problemOf(platform, argc, argv, x);
        if (line.empty()) {
            found.clear();
            return;
        }
        if (found.empty())
            found = std::move(line);
    }
}

DisplayCheck::~DisplayCheck()
{
    release();
}

void DisplayCheck::release()
{
    if (x)
        xcb_disconnect(x);
    x = nullptr;
}

} // namespace tavrel
