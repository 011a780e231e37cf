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

// Paints the glyph scaled into `target`.
void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& target);

// One shared icon per glyph.
[[nodiscard]] const QIcon& glyphIcon(Glyph glyph);

// The 16 x 16 application icon: green on the left, a cyan triangle at the top, red on the
// right, a yellow triangle at the bottom. Paints crisply at any size.
void paintAppIcon(QPainter& painter, const QRectF& target);
[[nodiscard]] const QIcon& appIcon();

} // namespace tavrel
