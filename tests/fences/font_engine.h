// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: which font engine draws a face, read through Qt's private font classes.
// What Qt does: QFontPrivate::engineForScript (gui/text/qfont.cpp) gives the engine a font is
//   drawn with for a script, on Windows a QFontEngineMulti whose first engine (engine(0),
//   gui/text/qfontengine.cpp) draws the face itself: DirectWrite for an outline face, GDI for a
//   bitmap one. No public API tells the engine.
// Checked on: Qt 6.8.2 (Windows under Wine, the windows platform)
// Qt bug: none known
// Canary: tests/fences/test_font_engine.cpp

class QFont;

namespace tavrel::test::fences {

// Whether DirectWrite draws `font`'s Latin text.
[[nodiscard]] bool drawnByDirectWrite(const QFont& font);

} // namespace tavrel::test::fences
