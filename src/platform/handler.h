// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Handlers run inside the toolkit's event delivery, and Debian builds Qt's widget and GUI
// libraries without exception support: an exception must not unwind through their frames, whose
// locals would never be destroyed. So an exception a handler raises is caught at the handler and
// shown in the error box, as if around that one event, and the program goes on.

#include <exception>
#include <utility>

namespace tavrel {

// Shows the error in the error box titled after the executable.
void showException(const std::exception& error);

template <typename Handler> [[nodiscard]] auto guarded(Handler handler)
{
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& error) {
            showException(error);
        }
    };
}

template <typename Object> [[nodiscard]] auto guarded(Object* object, void (Object::*method)())
{
    return guarded([object, method] { (object->*method)(); });
}

} // namespace tavrel
