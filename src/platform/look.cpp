// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <map>
#include <utility>

namespace tavrel {

QColor infoBackground()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

namespace {

// The faces the layout was made for, in the order they are preferred.
#ifdef Q_OS_WIN
// Windows has "MS Sans Serif" only as a bitmap font in a few sizes, which Qt's DirectWrite font
// database leaves to GDI. Qt files a bitmap font by its cell height and asks for it by character
// height, so an 11 px request gets the 13 px face, and no bitmap grows with the screen's scale.
// "Microsoft Sans Serif", the outline face made to the same metrics, comes next.
constexpr const char* faces[] = {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans",
                                 "Arial", "DejaVu Sans"};
#else
constexpr const char* faces[] = {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"};
#endif

// The first of the faces that is installed. Looked up once in the list of installed families: a
// font that names a missing family first sends every lookup of every new font through
// fontconfig's substitution (QFontDatabase::hasFamily does too).
QString installedFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const char* face : faces) {
        QString family = QLatin1String(face);
        if (!installed.contains(family))
            continue;
#ifdef Q_OS_WIN
        if (!QFontDatabase::isSmoothlyScalable(family))
            continue;
#endif
        return family;
    }
    return {};
}

} // namespace

QFont uiFont(int pixelHeight, bool bold)
{
    // One font per height and weight, shared by every control that uses it.
    static const QString family = installedFamily();
    static std::map<std::pair<int, bool>, QFont> fonts;
    const auto [at, added] = fonts.try_emplace({pixelHeight, bold});
    if (added) {
        QFont& font = at->second;
        font.setFamily(family);
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(pixelHeight);
        font.setBold(bold);
    }
    return at->second;
}

// QGuiApplication's setFont, not QApplication's, which would also drop the desktop's faces for
// particular kinds of widget.
ScopedDefaultFont::ScopedDefaultFont(const QFont& font) : m_saved(QGuiApplication::font())
{
    QGuiApplication::setFont(font);
}

ScopedDefaultFont::~ScopedDefaultFont()
{
    QGuiApplication::setFont(m_saved);
}

void setTextColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, color);
    widget.setPalette(palette);
}

void setBackground(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace tavrel
