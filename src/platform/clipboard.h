// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "register/ports.h"

namespace tavrel {

// The desktop's clipboard. A clipboard that cannot be opened raises "Cannot open clipboard";
// `setBusy` simulates one, for tests of that fault.
class SystemClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override;
    void setBusy(bool busy) { this->m_busy = busy; }

private:
    bool m_busy = false;
};

[[nodiscard]] SystemClipboard& systemClipboard();

} // namespace tavrel
