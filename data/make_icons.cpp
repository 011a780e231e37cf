// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the application icon as PNG files for the desktop's icon theme, painted by the same code
// that paints the window icon, so the installed pictures are exactly what the program shows.
//
// Usage: make_icons OUTPUT_FOLDER NAME SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png for each SIZE.

#include "resources/glyphs.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: make_icons OUTPUT_FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    const QString& root = arguments.at(1);
    const QString& name = arguments.at(2);
    for (const QString& argument : arguments.mid(3)) {
        bool isNumber = false;
        const int side = argument.toInt(&isNumber);
        if (!isNumber || side <= 0) {
            std::fprintf(stderr, "make_icons: not a size: %s\n", qPrintable(argument));
            return 2;
        }
        // One physical pixel per unit: the theme's 16 x 16 file is the window icon's own picture.
        const QImage image = tavrel::appIcon()
                                 .pixmap(QSize(side, side), 1.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(side);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
        if (image.size() != QSize(side, side) || !QDir().mkpath(folder) ||
            !image.save(file, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
