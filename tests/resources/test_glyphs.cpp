// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/glyphs.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

using tavrel::Glyph;

namespace {

// qRgb sets alpha to 255, so a pixel equals one of these only when it is fully opaque. A navy
// pixel at half coverage reads back as 0x80000080 and differs from navy, 0xff000080.
constexpr QRgb navy = qRgb(0, 0, 128);
constexpr QRgb purple = qRgb(128, 0, 128);
constexpr QRgb green = qRgb(0, 128, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb orange = qRgb(255, 128, 64);
constexpr QRgb darkGreen = qRgb(0, 64, 0);
constexpr QRgb darkOrange = qRgb(128, 64, 32);
constexpr QRgb cyan = qRgb(0, 255, 255);
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);

using Paint = std::function<void(QPainter&, const QRectF&)>;

// `paint` run over a transparent image of `size` device-independent pixels at `scale` physical
// pixels each, read back unpremultiplied.
QImage render(const Paint& paint, QSize size, qreal scale)
{
    // The image is allocated in physical pixels, so 30 x 20 at scale 2 gives 60 x 40. The device
    // pixel ratio has to be set before the painter opens, since the painter takes its scaling from
    // it; that lets `paint` work in device-independent units at every scale.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised memory, so without this fill the untouched pixels would not
    // read as transparent.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is converted and returned.
        QPainter painter(&image);
        paint(painter, QRectF(QPointF(), QSizeF(size)));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage renderGlyph(Glyph glyph, qreal scale)
{
    // The target is the glyph's own size, so `scale` alone decides how many physical pixels each
    // unit of the picture gets.
    return render([glyph](QPainter& painter,
                          const QRectF& target) { tavrel::paintGlyph(painter, glyph, target); },
                  tavrel::glyphSize(glyph), scale);
}

QImage renderAppIcon(int side, qreal scale)
{
    return render(tavrel::paintAppIcon, QSize(side, side), scale);
}

// Images of different formats never compare equal, so a pixmap is brought to the format that
// render returns before the two are compared.
QImage pixelsOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The opaque colours found in the image's columns [from, to).
QList<QRgb> opaqueColours(const QImage& image, int from, int to)
{
    // Colours are listed in the order they are first met, row by row, without duplicates. Partly
    // transparent pixels are left out, so a smoothed edge adds no entry and a half drawn in one
    // colour gives a list of exactly one.
    QList<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = from; x < to; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255 && !colours.contains(pixel))
                colours.append(pixel);
        }
    }
    return colours;
}

// Alpha is ignored and the limit is inclusive for each channel on its own. With tolerance 4, (130,
// 0, 126) is near purple (128, 0, 128), while (133, 0, 128) is not, as red is off by 5.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

// The pictures are checked by painting them through render and reading single pixels back; those
// direct paintings are then the reference for the icons' pixmaps. QTest calls the private slots by
// name: where a slot has a twin ending in _data, the twin fills the table first and the test runs
// once for each row. The class holds no state of its own between rows.
class TestGlyphs : public QObject {
    Q_OBJECT

private slots:
    void glyphSize_data();
    void glyphSize();
    void naturalSizeIsCleanPixelArt_data();
    void naturalSizeIsCleanPixelArt();
    void smoothedEdgesKeepTheirColour_data();
    void smoothedEdgesKeepTheirColour();
    void halvesShowArrowAndLetter_data();
    void halvesShowArrowAndLetter();
    void copyFrontSquareCoversTheBack_data();
    void copyFrontSquareCoversTheBack();
    void appIconQuadrants_data();
    void appIconQuadrants();
    void appIconStaircaseMirrors();
    void iconIsSharedPerPicture();
    void iconPaintsFreshAtDevicePixelRatio_data();
    void iconPaintsFreshAtDevicePixelRatio();
    void iconFitsRequestedSize();
    void disabledIconIsGray_data();
    void disabledIconIsGray();
    void detachedIconCopyStillPaints();
};

void TestGlyphs::glyphSize_data()
{
    // QFETCH finds a column by its name and checks its type at run time, so both must match what
    // the test function fetches.
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QSize>("size");
    QTest::newRow("swap") << Glyph::Swap << QSize(30, 20);
    QTest::newRow("rotate-left") << Glyph::RotateLeft << QSize(30, 20);
    QTest::newRow("rotate-right") << Glyph::RotateRight << QSize(30, 20);
    QTest::newRow("shift-left") << Glyph::ShiftLeft << QSize(30, 20);
    QTest::newRow("shift-right") << Glyph::ShiftRight << QSize(30, 20);
    QTest::newRow("copy") << Glyph::Copy << QSize(26, 12);
}

void TestGlyphs::glyphSize()
{
    QFETCH(Glyph, glyph);
    QFETCH(QSize, size);
    QCOMPARE(tavrel::glyphSize(glyph), size);
}

void TestGlyphs::naturalSizeIsCleanPixelArt_data()
{
    // The order within a palette does not matter, because the tests using these rows only ask
    // whether a colour is contained in it.
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QList<QRgb>>("palette");
    QTest::newRow("swap") << Glyph::Swap << QList<QRgb>{navy};
    QTest::newRow("rotate-left") << Glyph::RotateLeft << QList<QRgb>{purple, green};
    QTest::newRow("rotate-right") << Glyph::RotateRight << QList<QRgb>{green, purple};
    QTest::newRow("shift-left") << Glyph::ShiftLeft << QList<QRgb>{navy, blue};
    QTest::newRow("shift-right") << Glyph::ShiftRight << QList<QRgb>{blue, navy};
    QTest::newRow("copy") << Glyph::Copy << QList<QRgb>{green, darkGreen, orange, darkOrange};
}

// At its natural size every pixel is either untouched or exactly one of the glyph's colours, and
// the corners are left transparent for the button face to show.
void TestGlyphs::naturalSizeIsCleanPixelArt()
{
    QFETCH(Glyph, glyph);
    QFETCH(QList<QRgb>, palette);
    const QImage image = renderGlyph(glyph, 1);
    // A half-covered pixel fails here as surely as a wrong colour, since palette entries are
    // opaque. The message prints eight hex digits with alpha first, for example #80000080.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0 && !palette.contains(pixel)) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(pixel, 8, 16, QLatin1Char('0'))));
            }
        }
    }
    // The loop above would also accept an empty picture, so each palette colour must be found at
    // least once.
    const QList<QRgb> found = opaqueColours(image, 0, image.width());
    for (const QRgb colour : palette)
        QVERIFY(found.contains(colour));
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }
}

void TestGlyphs::smoothedEdgesKeepTheirColour_data()
{
    naturalSizeIsCleanPixelArt_data();
}

// At twice the size slanted edges are smoothed, but only against transparency: no pixel mixes
// two of the glyph's colours or brings in another.
void TestGlyphs::smoothedEdgesKeepTheirColour()
{
    QFETCH(Glyph, glyph);
    QFETCH(QList<QRgb>, palette);
    const QImage image = renderGlyph(glyph, 2);
    QCOMPARE(image.size(), tavrel::glyphSize(glyph) * 2);
    int smoothed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Premultiplied channels are stored in steps that grow coarser as alpha falls. At
            // alpha 64 a channel of 128 is stored as 32 and reads back as about 127; rounding can
            // shift a channel by about 2 there, which the tolerance of 4 below absorbs. Lower
            // alphas would exceed it.
            if (qAlpha(pixel) < 64)
                continue; // too faint for its colour to survive premultiplication
            smoothed += qAlpha(pixel) < 255 ? 1 : 0;
            QVERIFY2(std::any_of(palette.cbegin(), palette.cend(),
                                 [pixel](QRgb colour) { return near(pixel, colour, 4); }),
                     qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
    if (glyph != Glyph::Copy)
        QVERIFY(smoothed > 0); // all but the copy glyph have slanted or round edges
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

void TestGlyphs::halvesShowArrowAndLetter_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRgb>("left");
    QTest::addColumn<QRgb>("right");
    struct Row {
        const char* name;
        Glyph glyph;
        QRgb left;
        QRgb right;
    };
    // Left and right are the halves of the picture as drawn, so each rotate or shift pair has its
    // colours exchanged.
    const Row rows[] = {{"swap", Glyph::Swap, navy, navy},
                        {"rotate-left", Glyph::RotateLeft, purple, green},
                        {"rotate-right", Glyph::RotateRight, green, purple},
                        {"shift-left", Glyph::ShiftLeft, navy, blue},
                        {"shift-right", Glyph::ShiftRight, blue, navy}};
    // Five glyphs at two scales make ten rows, with the scale in the name to keep them distinct,
    // such as "swap at 2x".
    for (const qreal scale : {1.0, 2.0}) {
        for (const Row& row : rows) {
            QTest::addRow("%s at %gx", row.name, scale)
                << row.glyph << scale << row.left << row.right;
        }
    }
}

void TestGlyphs::halvesShowArrowAndLetter()
{
    QFETCH(Glyph, glyph);
    QFETCH(qreal, scale);
    QFETCH(QRgb, left);
    QFETCH(QRgb, right);
    const QImage image = renderGlyph(glyph, scale);
    // A picture 30 wide splits at column 15, or at 30 when doubled. Each list must hold exactly
    // one colour, so a half that is empty or has an opaque pixel of the other half's colour fails.
    const int middle = image.width() / 2;
    QCOMPARE(opaqueColours(image, 0, middle), QList<QRgb>{left});
    QCOMPARE(opaqueColours(image, middle, image.width()), QList<QRgb>{right});
}

void TestGlyphs::copyFrontSquareCoversTheBack_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

void TestGlyphs::copyFrontSquareCoversTheBack()
{
    QFETCH(qreal, scale);
    // One set of points in picture units serves every scale. toPoint rounds to the nearest whole
    // number, so (8.5, 2.5) reads pixel (9, 3) at 1x, (17, 5) at 2x and (26, 8) at 3x.
    const QImage image = renderGlyph(Glyph::Copy, scale);
    // The colour of the physical pixel under the point (x, y) of the 26 x 12 picture.
    const auto at = [&](qreal x, qreal y) {
        return image.pixel((QPointF(x, y) * scale).toPoint());
    };
    QCOMPARE(at(8.5, 2.5), green);   // the back square, upper left
    QCOMPARE(at(17.5, 9.5), orange); // the front square, lower right
    QCOMPARE(at(13.5, 5.5), orange); // where they overlap
    // The last two points lie above the front square and below the back one, where neither may
    // paint.
    QCOMPARE(qAlpha(at(17.5, 1.5)), 0);
    QCOMPARE(qAlpha(at(8.5, 10.5)), 0);
}

void TestGlyphs::appIconQuadrants_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("scale");
    // The second and third rows both give 32 physical pixels, reached once through the scale and
    // once through the side.
    QTest::newRow("16 px") << 16 << 1.0;
    QTest::newRow("16 at 2x") << 16 << 2.0;
    QTest::newRow("32 px") << 32 << 1.0;
    QTest::newRow("48 px") << 48 << 1.0;
}

// Every pixel of the square is covered: the smoothed diagonals must not let the background
// through where two triangles meet. At 16 physical pixels the picture uses only its four colours.
void TestGlyphs::appIconQuadrants()
{
    QFETCH(int, side);
    QFETCH(qreal, scale);
    const QImage image = renderAppIcon(side, scale);
    const int pixels = image.width();
    QCOMPARE(image.size(), QSize(pixels, pixels));
    // Points are given on a 16 x 16 grid and scaled by integer division, so (14, 8) reads pixel
    // (42, 24) in a 48 pixel icon. Grid values up to 15 stay inside the image.
    const auto at = [&](int x, int y) { return image.pixel(x * pixels / 16, y * pixels / 16); };
    QCOMPARE(at(1, 8), green);
    QCOMPARE(at(8, 1), cyan);
    QCOMPARE(at(14, 8), red);
    QCOMPARE(at(8, 14), yellow);
    const QList<QRgb> flat{green, cyan, red, yellow};
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            // Larger sizes may blend two colours along the diagonals, so there only full opacity
            // is required.
            if (pixels == 16)
                QVERIFY(flat.contains(pixel));
        }
    }
}

// The 16 pixel staircase is the same on both sides: mirrored left to right green and red trade
// places, mirrored top to bottom cyan and yellow.
void TestGlyphs::appIconStaircaseMirrors()
{
    const QImage image = renderAppIcon(16, 1);
    // Any other colour is returned unchanged, so a left to right mirror must also leave cyan and
    // yellow where they are.
    const auto swapped = [](QRgb colour, QRgb a, QRgb b) {
        return colour == a ? b : colour == b ? a : colour;
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QCOMPARE(image.pixel(15 - x, y), swapped(pixel, green, red));
            QCOMPARE(image.pixel(x, 15 - y), swapped(pixel, cyan, yellow));
        }
    }
    // Symmetry alone does not say which triangle owns the diagonal. These pixels settle it: (0, 0)
    // and (7, 7) belong to cyan, and green begins directly below the first and directly left of
    // the second. The mirrors carry this to the other three corners.
    QCOMPARE(image.pixel(0, 0), cyan);
    QCOMPARE(image.pixel(0, 1), green);
    QCOMPARE(image.pixel(7, 7), cyan);
    QCOMPARE(image.pixel(6, 7), green);
}

void TestGlyphs::iconIsSharedPerPicture()
{
    // Addresses are compared, not contents: repeated calls must return a reference to the same
    // icon object.
    QCOMPARE(&tavrel::glyphIcon(Glyph::Swap), &tavrel::glyphIcon(Glyph::Swap));
    QVERIFY(&tavrel::glyphIcon(Glyph::Swap) != &tavrel::glyphIcon(Glyph::Copy));
    QCOMPARE(&tavrel::appIcon(), &tavrel::appIcon());
    QVERIFY(!tavrel::appIcon().isNull());
    QCOMPARE(tavrel::glyphIcon(Glyph::Copy).availableSizes(), QList<QSize>{QSize(26, 12)});
}

void TestGlyphs::iconPaintsFreshAtDevicePixelRatio_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        QTest::addRow("rotate-left at %gx", scale) << Glyph::RotateLeft << scale;
        QTest::addRow("copy at %gx", scale) << Glyph::Copy << scale;
    }
}

// The icon's pixmap for a device pixel ratio is the picture painted at that resolution, not an
// enlarged bitmap, both when asked for a pixmap and when painting the icon.
void TestGlyphs::iconPaintsFreshAtDevicePixelRatio()
{
    QFETCH(Glyph, glyph);
    QFETCH(qreal, scale);
    const QSize size = tavrel::glyphSize(glyph);
    const QImage expected = renderGlyph(glyph, scale);

    // The size passed is device-independent and the ratio multiplies it, so copy at 3x must come
    // back as 78 x 36 pixels.
    const QPixmap pixmap = tavrel::glyphIcon(glyph).pixmap(size, scale);
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    QCOMPARE(pixmap.size(), size * scale);
    QCOMPARE(pixelsOf(pixmap), expected);

    // Painting an icon is a separate route from asking it for a pixmap, so it is compared with the
    // same reference.
    const QImage painted = render(
        [glyph](QPainter& painter, const QRectF& target) {
            tavrel::glyphIcon(glyph).paint(&painter, target.toRect());
        },
        size, scale);
    QCOMPARE(painted, expected);
}

// Asked for a size of other proportions, the icon fits the picture inside it.
void TestGlyphs::iconFitsRequestedSize()
{
    const QIcon& icon = tavrel::glyphIcon(Glyph::Swap);
    // The smaller of the two ratios decides. For 30 x 20 in 60 x 60 that is min(2, 3) = 2, giving
    // 60 x 40; in 15 x 40 it is min(0.5, 2) = 0.5, giving 15 x 10. The square app icon takes the
    // shorter side, 48.
    QCOMPARE(icon.actualSize(QSize(60, 60)), QSize(60, 40));
    QCOMPARE(icon.pixmap(QSize(15, 40)).size(), QSize(15, 10));
    QCOMPARE(tavrel::appIcon().pixmap(QSize(64, 48)).size(), QSize(48, 48));
    QCOMPARE(pixelsOf(tavrel::appIcon().pixmap(QSize(32, 32))), renderAppIcon(32, 1));
}

void TestGlyphs::disabledIconIsGray_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("rotate-right at 1x") << Glyph::RotateRight << 1.0;
    QTest::newRow("copy at 2x") << Glyph::Copy << 2.0;
}

// Disabled, the glyph covers the same pixels, in grays.
void TestGlyphs::disabledIconIsGray()
{
    QFETCH(Glyph, glyph);
    QFETCH(qreal, scale);
    const QSize size = tavrel::glyphSize(glyph);
    const QImage normal = renderGlyph(glyph, scale);
    const QPixmap pixmap = tavrel::glyphIcon(glyph).pixmap(size, scale, QIcon::Disabled);
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    const QImage disabled = pixelsOf(pixmap);
    // Sizes must agree before the loop reads both images at the same coordinates.
    QCOMPARE(disabled.size(), normal.size());
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x) {
            const QRgb pixel = disabled.pixel(x, y);
            // Alpha must match at every pixel, smoothed edges included, while equal channels are
            // required only of opaque pixels.
            QCOMPARE(qAlpha(pixel), qAlpha(normal.pixel(x, y)));
            if (qAlpha(pixel) == 255) {
                QCOMPARE(qGreen(pixel), qRed(pixel));
                QCOMPARE(qBlue(pixel), qRed(pixel));
            }
        }
    }

    // The target has the picture's own size, so the alignment has no spare room to shift it and
    // the result must equal the disabled pixmap exactly.
    const QImage painted = render(
        [glyph](QPainter& painter, const QRectF& target) {
            tavrel::glyphIcon(glyph).paint(&painter, target.toRect(), Qt::AlignCenter,
                                           QIcon::Disabled);
        },
        size, scale);
    QCOMPARE(painted, disabled);
}

// Changing a copy of a shared icon gives the copy its own engine, which must paint the same.
void TestGlyphs::detachedIconCopyStillPaints()
{
    QIcon copy = tavrel::glyphIcon(Glyph::ShiftLeft);
    // QIcon copies share their data until one is changed; adding a file makes this copy detach and
    // leaves the shared icon as it was.
    copy.addFile(QStringLiteral("unused.png"));
    // Differing keys prove that the copy did detach; otherwise the comparison below would only
    // test the shared icon again.
    QVERIFY(copy.cacheKey() != tavrel::glyphIcon(Glyph::ShiftLeft).cacheKey());
    QCOMPARE(pixelsOf(copy.pixmap(QSize(30, 20), 2)), renderGlyph(Glyph::ShiftLeft, 2));
}

// QPixmap needs a GUI application object, which this macro creates before it runs the tests.
QTEST_MAIN(TestGlyphs)
#include "test_glyphs.moc"
