// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

#ifndef Q_OS_WIN
#include <optional>
#endif

namespace tavrel {

// The one line for a start the toolkit gave up with a fatal message: what did not answer, for
// each platform it tried in its order (a plugin that is not installed or did not start, and on
// Linux the X display and the Wayland compositor's socket), read from the messages it logged
// before.
#ifdef Q_OS_WIN
std::string cannotOpenLine(const std::vector<std::string>& logged, std::string_view fatal);
#else
// What the Wayland client library reads to find the compositor. Its failure is logged without
// the place it looked, so the line names the place from these.
struct WaylandEnvironment {
    std::optional<std::string> display; // WAYLAND_DISPLAY; set and empty is not unset
    std::string runtimeFolder;          // XDG_RUNTIME_DIR
    bool socketHandedOver = false;      // WAYLAND_SOCKET

    static WaylandEnvironment current();
};

std::string cannotOpenLine(const std::vector<std::string>& logged, std::string_view fatal,
                           const WaylandEnvironment& wayland);
#endif

} // namespace tavrel
