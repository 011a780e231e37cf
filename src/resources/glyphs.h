// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pictures of the tool buttons and the application icon. Each is painted as vectors at the
// size and device pixel ratio it is drawn at, so it stays crisp when the window is scaled; white
// is transparent.

#include <QIcon>
#include <QSize>

class QPainter;
class QRectF;

namespace tavrel {

enum class Glyph { Swap, RotateLeft, RotateRight, ShiftLeft, ShiftRight, Copy };

// The glyph's size in device-independent pixels: 30 x 20, the copy glyph 26 x 12.
[[nodiscard]] QSize glyphSize(Glyph glyph);

// Paints the glyph scaled into `target`, centred and keeping its proportions. From its natural
// size to just under twice it, in physical pixels, it is unsmoothed pixel art in its exact
// colours; at other sizes its slanted and round edges are smoothed.
void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& target);

// One shared icon per glyph, painted afresh at whatever size and device pixel ratio it is asked
// for, and in grays when disabled. Its natural size is glyphSize().
[[nodiscard]] const QIcon& glyphIcon(Glyph glyph);

// The 16 x 16 application icon: green on the left, a cyan triangle at the top, red on the
// right, a yellow triangle at the bottom. Up to 16 physical pixels the diagonals are exact pixel
// staircases in the four flat colours; larger they are smooth straight lines.
void paintAppIcon(QPainter& painter, const QRectF& target);
[[nodiscard]] const QIcon& appIcon();

} // namespace tavrel
