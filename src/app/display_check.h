// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

struct xcb_connection_t;

namespace tavrel {

// Qt ends the process with an abort when its platform cannot connect to its display. Before the
// application object is made, this looks for the display the toolkit will use, as the command line
// (-platform, -display) and the environment choose it, and gives the one line that says why no
// window can open, or an empty text when a display answers or the platform needs none.
//
// An X server resets when its last client leaves, and refuses connections while it does: the
// connection of the look stays open until the toolkit has made its own.
class DisplayCheck {
public:
    DisplayCheck(int argc, char** argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    [[nodiscard]] const std::string& problem() const { return found; }
    // Closes the X connection kept open by the look.
    void release();

private:
    std::string found;
    xcb_connection_t* x = nullptr;
};

} // namespace tavrel
