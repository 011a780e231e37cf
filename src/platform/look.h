// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fonts and colours of the windows, shared between controls instead of copied into each.

#include <QColor>
#include <QFont>

class QWidget;

namespace tavrel {

namespace colors {
inline const QColor silver{192, 192, 192};
inline const QColor white{255, 255, 255};
inline const QColor maroon{128, 0, 0};
inline const QColor red{255, 0, 0};
inline const QColor green{0, 128, 0};
inline const QColor teal{0, 128, 128};
inline const QColor blue{0, 0, 255};
inline const QColor yellow{255, 255, 0};
inline const QColor windowText{0, 0, 0};
inline const QColor paleGreen{192, 220, 192}; // 12639424
inline const QColor mint{208, 255, 208};      // 13696976
} // namespace colors

// The desktop's tooltip background, the background of hexadecimal and bit fields.
[[nodiscard]] QColor infoBackground();

// The windows' face at a character height in pixels: "MS Sans Serif" where it exists (on Windows,
// where it scales: else "Microsoft Sans Serif"), else a sans face of the same metrics.
[[nodiscard]] QFont uiFont(int pixelHeight, bool bold = false);

// Qt lays every new line edit out once in the application's default face before the edit takes
// its own, and so loads that face even where no control shows it. While one of these lives, the
// default face is the one given, a face the windows show anyway; the desktop's comes back after.
// Qt then holds the default as set by the program: a desktop font changed while the program runs
// may no longer reach the windows Qt makes for it, such as tooltips and message boxes.
class ScopedDefaultFont {
public:
    explicit ScopedDefaultFont(const QFont& font);
    ~ScopedDefaultFont();
    ScopedDefaultFont(const ScopedDefaultFont&) = delete;
    ScopedDefaultFont& operator=(const ScopedDefaultFont&) = delete;

private:
    QFont m_saved;
};

// The control's text colour and, for edits and windows, its background.
void setTextColor(QWidget& widget, const QColor& color);
void setBackground(QWidget& widget, const QColor& color);

} // namespace tavrel
