// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The icon files for the desktop's icon theme: the PNGs are the program's own icon, and the
// hand-written SVG shows the same picture.

#include "resources/glyphs.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QProcess>
#include <QString>
#include <QTest>

#include <cmath>

namespace {

// Where the build wrote the theme's PNGs, and the SVG beside the sources.
const QString iconRoot = QStringLiteral(TAVREL_ICON_ROOT);
const QString svgFile = QStringLiteral(TAVREL_SVG_FILE);
const QString appId = QStringLiteral(TAVREL_APP_ID);

QImage themePng(int side)
{
    return QImage(QStringLiteral("%1/%2x%2/apps/%3.png").arg(iconRoot).arg(side).arg(appId))
        .convertToFormat(QImage::Format_ARGB32);
}

// The window icon at `side` physical pixels, as the program paints it.
QImage windowIcon(int side)
{
    return tavrel::appIcon()
        .pixmap(QSize(side, side), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Whether the centre of pixel (x, y) of a square of `side` pixels lies more than one pixel from
// both of its diagonals, where smoothing and staircases may legitimately differ.
bool awayFromDiagonals(int x, int y, int side)
{
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    return std::abs(cx - cy) / std::sqrt(2.0) > 1 && std::abs(cx + cy - side) / std::sqrt(2.0) > 1;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void pngIsTheWindowIcon_data();
    void pngIsTheWindowIcon();
    void smallestPngHasFourFlatColours();
    void svgShowsTheSamePicture_data();
    void svgShowsTheSamePicture();
};

void TestIcons::pngIsTheWindowIcon_data()
{
    QTest::addColumn<int>("side");
    for (const int side : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", side, side) << side;
}

void TestIcons::pngIsTheWindowIcon()
{
    QFETCH(int, side);
    const QImage png = themePng(side);
    QVERIFY2(!png.isNull(), qPrintable("no icon of " + QString::number(side) + " pixels"));
    QCOMPARE(png.size(), QSize(side, side));
    QCOMPARE(png, windowIcon(side));
}

// The 16 x 16 picture is the classic one: opaque, in exactly the four flat colours, each on its
// own side of the square.
void TestIcons::smallestPngHasFourFlatColours()
{
    const QImage png = themePng(16);
    QList<QRgb> colours;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (!colours.contains(png.pixel(x, y)))
                colours.append(png.pixel(x, y));
        }
    }
    QCOMPARE(colours.size(), 4);
    QCOMPARE(png.pixel(0, 8), qRgb(0, 128, 0));
    QCOMPARE(png.pixel(8, 0), qRgb(0, 255, 255));
    QCOMPARE(png.pixel(15, 8), qRgb(255, 0, 0));
    QCOMPARE(png.pixel(8, 15), qRgb(255, 255, 0));
}

void TestIcons::svgShowsTheSamePicture_data()
{
    QTest::addColumn<int>("side");
    for (const int side : {16, 64, 256})
        QTest::addRow("%dx%d", side, side) << side;
}

// Rendered by librsvg, which desktops use for scalable theme icons, the SVG matches the PNG of
// the same size everywhere but along the diagonals, and is opaque there too.
void TestIcons::svgShowsTheSamePicture()
{
    QFETCH(int, side);
    QProcess rsvg;
    rsvg.start("rsvg-convert", {"--width", QString::number(side), "--height", QString::number(side),
                                "--format", "png", svgFile});
    QVERIFY2(rsvg.waitForFinished(), "rsvg-convert (Debian package librsvg2-bin) could not be run");
    QCOMPARE(rsvg.exitCode(), 0);
    const QImage svg = QImage::fromData(rsvg.readAllStandardOutput(), "PNG")
                           .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(svg.size(), QSize(side, side));

    const QImage png = themePng(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb drawn = svg.pixel(x, y);
            if (qAlpha(drawn) != 255)
                QFAIL(qPrintable(QStringLiteral("the SVG is transparent at %1,%2").arg(x).arg(y)));
            if (awayFromDiagonals(x, y, side) && drawn != png.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("at %1,%2 the SVG shows %3, the PNG %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(drawn, 8, 16)
                                     .arg(png.pixel(x, y), 8, 16)));
            }
        }
    }
}

QTEST_MAIN(TestIcons)
#include "test_icons.moc"
