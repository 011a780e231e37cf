// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

struct xcb_connection_t;

namespace tavrel {

// Qt ends the process with an abort when none of its platforms can open a window. Before the
// application object is made, this goes through the platforms the toolkit will try, in its order,
// as the command line (-platform, -display, with one dash or two) and the environment
// (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE) choose them, and gives the one
// line that names what did not answer: the X display, the Wayland socket or a platform plugin that
// is not installed. The line is empty as soon as one platform would open, when a platform needs no
// display, and whenever the answer is not ours to know: then the toolkit goes ahead.
//
// An X server resets when its last client leaves and refuses connections while it does: the X
// connection of the look stays open until the toolkit has made its own.
class DisplayCheck {
public:
    DisplayCheck(int argc, char** argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    [[nodiscard]] const std::string& problem() const { return m_found; }
    // Closes the X connection kept open by the look.
    void release();

private:
    std::string m_found;
    xcb_connection_t* m_x = nullptr;
};

} // namespace tavrel
