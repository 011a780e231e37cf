// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace tavrel {

// Qt ends the process with an abort when its platform cannot connect to its display. Before the
// application object is made, this looks for the display the toolkit will use, as the command line
// (-platform, -display) and the environment choose it, and returns the one line that says why no
// window can open, or an empty text when a display answers or the platform needs none.
[[nodiscard]] std::string displayProblem(int argc, char** argv);

} // namespace tavrel
