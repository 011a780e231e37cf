// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/start_failure.h"

#ifndef Q_OS_WIN
#include <algorithm>
#include <cstdlib>
#include <utility>
#endif

namespace tavrel {

namespace {

// The toolkit's messages, as Qt 6.4 to 6.11 word them.
constexpr std::string_view pluginMissing = "Could not find the Qt platform plugin \"";
constexpr std::string_view pluginFailed = "Could not load the Qt platform plugin \"";
// The fatal message when no platform could be created: the messages before it say why.
constexpr std::string_view noPlatform = "This application failed to start because no Qt platform";

// The first quoted name in the text after the prefix.
std::string quoted(std::string_view text, std::string_view prefix)
{
    text.remove_prefix(prefix.size());
    return std::string(text.substr(0, text.find('"')));
}

#ifndef Q_OS_WIN
constexpr std::string_view xFailed = "could not connect to display";
constexpr std::string_view waylandFailed = "Failed to create wl_display";

std::string waylandProblem(const WaylandEnvironment& wayland)
{
    if (wayland.socketHandedOver)
        return "the Wayland socket handed over in WAYLAND_SOCKET does not answer";
    // libwayland's own rules: the default name, an absolute path, else the runtime folder.
    const std::string name = wayland.display.value_or("wayland-0");
    if (name.starts_with('/'))
        return "no Wayland compositor listens at " + name;
    if (wayland.runtimeFolder.empty())
        return "the Wayland display " + name + " has no socket (XDG_RUNTIME_DIR is not set)";
    return "no Wayland compositor listens at " + wayland.runtimeFolder + '/' + name;
}

// The display that did not answer, where the message says so.
std::optional<std::string> displayProblem(std::string_view message,
                                          const WaylandEnvironment& wayland)
{
    if (message.starts_with(xFailed)) {
        std::string_view name = message.substr(xFailed.size());
        name.remove_prefix(std::min(name.size(), name.find_first_not_of(' ')));
        if (name.empty())
            return "no X display is named (DISPLAY is not set)";
        return "the X display " + std::string(name) + " does not answer";
    }
    if (message.starts_with(waylandFailed))
        return waylandProblem(wayland);
    return std::nullopt;
}
#endif

} // namespace

#ifdef Q_OS_WIN
std::string cannotOpenLine(const std::vector<std::string>& logged, std::string_view fatal)
#else
WaylandEnvironment WaylandEnvironment::current()
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    return {variable("WAYLAND_DISPLAY"), variable("XDG_RUNTIME_DIR").value_or(""),
            variable("WAYLAND_SOCKET").has_value()};
}

std::string cannotOpenLine(const std::vector<std::string>& logged, std::string_view fatal,
                           const WaylandEnvironment& wayland)
#endif
{
    std::vector<std::string> problems;
    // Each platform tried ends with the toolkit saying it was not found or did not load; the
    // problems since the previous one are that platform's.
    std::size_t platformStart = 0;
    for (const std::string_view message : logged) {
        if (message.starts_with(pluginMissing)) {
            problems.push_back("the platform plugin \"" + quoted(message, pluginMissing) +
                               "\" is not installed");
            platformStart = problems.size();
        } else if (message.starts_with(pluginFailed)) {
            if (problems.size() == platformStart)
                problems.push_back("the platform plugin \"" + quoted(message, pluginFailed) +
                                   "\" did not start");
            platformStart = problems.size();
#ifndef Q_OS_WIN
        } else if (std::optional<std::string> problem = displayProblem(message, wayland)) {
            problems.push_back(std::move(*problem));
#endif
        }
    }
    // Any other fatal message, or this one with nothing logged before it, says itself what went
    // wrong.
    if (problems.empty() || !fatal.starts_with(noPlatform))
        problems.emplace_back(fatal.substr(0, fatal.find('\n')));

    std::string line = "tavrel: cannot open a window: ";
    for (std::size_t i = 0; i < problems.size(); ++i)
        line += (i ? "; " : "") + problems[i];
    return line;
}

} // namespace tavrel
