// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tavrel {

// The toolkit decides itself whether a window can open, as it creates its platform within the
// application object's construction, and gives up with a fatal message, an abort, when none of
// the platforms it tries opens. While a watch exists it holds every message the toolkit logs; a
// fatal one ends the process with status 1 after one line that names what did not answer, read
// from the messages held. Made before the application object; released once it exists, it gives
// the messages held, in order, to the handler that was there before, which gets all later ones.
// One watch at a time.
class StartWatch {
public:
    StartWatch();
    ~StartWatch();
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

    void release();
};

} // namespace tavrel
