// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resources/glyphs.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace tavrel {
namespace {

constexpr QColor navy(0, 0, 128);
constexpr QColor purple(128, 0, 128);
constexpr QColor green(0, 128, 0);
constexpr QColor blue(0, 0, 255);
constexpr QColor orange(255, 128, 64);
constexpr QColor darkGreen(0, 64, 0);
constexpr QColor darkOrange(128, 64, 32);
constexpr QColor cyan(0, 255, 255);
constexpr QColor red(255, 0, 0);
constexpr QColor yellow(255, 255, 0);

// Every picture is drawn on its own grid of design units and scaled as a whole into the target,
// centred and keeping its proportions.
void fitGrid(QPainter& painter, const QRectF& target, QSizeF grid)
{
    const qreal scale = std::min(target.width() / grid.width(), target.height() / grid.height());
    painter.translate(target.center());
    painter.scale(scale, scale);
    painter.translate(-grid.width() / 2, -grid.height() / 2);
}

// How many physical pixels one unit of the painter's coordinates spans.
qreal deviceScale(const QPainter& painter)
{
    const QTransform toDevice = painter.deviceTransform();
    return std::hypot(toDevice.m11(), toDevice.m12());
}

// At one to two physical pixels per unit the pictures are pixel art: smoothing would only smear
// their slanted edges into the neighbouring pixels. Smaller they would lose whole strokes, and
// larger the steps would show, so there they are smoothed.
void chooseSmoothing(QPainter& painter)
{
    const qreal scale = deviceScale(painter);
    painter.setRenderHint(QPainter::Antialiasing, scale < 1 || scale >= 2);
}

// An arrow in the left half of a glyph, pointing left: a shaft four units thick and a head whose
// slanted edges run between pixel centres at one pixel per unit, so that its steps, and those of
// its mirror image, come out alike.
void paintLeftArrow(QPainter& painter, const QColor& colour)
{
    const QPolygonF arrow{{1.5, 10}, {7, 4.5}, {7, 8}, {14, 8}, {14, 12}, {7, 12}, {7, 15.5}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
}

// The arrow of paintLeftArrow mirrored into the right half.
void paintRightArrow(QPainter& painter, const QColor& colour)
{
    painter.save();
    painter.translate(30, 0);
    painter.scale(-1, 1);
    paintLeftArrow(painter, colour);
    painter.restore();
}

// The letter Ц with its left stem at x = left: two stems standing on a bar whose right end
// drops below the line.
void paintTse(QPainter& painter, qreal left, const QColor& colour)
{
    painter.fillRect(QRectF(left, 4, 2, 12), colour);
    painter.fillRect(QRectF(left + 7, 4, 2, 12), colour);
    painter.fillRect(QRectF(left, 14, 11, 2), colour);
    painter.fillRect(QRectF(left + 9, 14, 2, 5), colour);
}

// The letter Л, 11 units wide with its left foot at x = left: an inverted V standing on two
// short feet. The legs are two units wide and their outer edges fall one unit every three, placed
// so that at one pixel per unit each step is exactly three pixel rows and the letter mirrors.
void paintEl(QPainter& painter, qreal left, const QColor& colour)
{
    constexpr qreal outerFoot = 7.0 / 6;
    constexpr qreal innerFoot = outerFoot + 2;
    QPolygonF legs{{outerFoot, 14},      {4.5, 4}, {6.5, 4},       {11 - outerFoot, 14},
                   {11 - innerFoot, 14}, {5.5, 7}, {innerFoot, 14}};
    legs.translate(left, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(legs);
    painter.fillRect(QRectF(left, 14, 4, 2), colour);
    painter.fillRect(QRectF(left + 7, 14, 4, 2), colour);
}

// A thick arch whose feet turn outward, like a Ω.
void paintSwap(QPainter& painter)
{
    QPainterPath arch;
    arch.moveTo(4, 15.5);
    arch.lineTo(10.5, 15.5);
    arch.lineTo(10.5, 9);
    arch.arcTo(QRectF(10.5, 4.5, 9, 9), 180, -180);
    arch.lineTo(19.5, 15.5);
    arch.lineTo(26, 15.5);
    painter.setPen(QPen(navy, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arch);
}

// A filled square with a one unit border in a darker shade, which keeps the front square apart
// from the one behind and the light orange apart from a gray button face.
void paintFramedSquare(QPainter& painter, const QRectF& square, const QColor& fill,
                       const QColor& border)
{
    painter.fillRect(square, border);
    painter.fillRect(square.adjusted(1, 1, -1, -1), fill);
}

// Two overlapping squares, the one in front at the lower right.
void paintCopy(QPainter& painter)
{
    paintFramedSquare(painter, QRectF(6, 0, 9, 9), green, darkGreen);
    paintFramedSquare(painter, QRectF(11, 3, 9, 9), orange, darkOrange);
}

// The four triangles between the square's diagonals, at the exact pixel level: each physical
// pixel takes the colour of the side its centre is nearest to. Pixels on a diagonal go to the
// top and bottom triangles, so the picture stays mirror-symmetric both ways.
void paintAppIconStaircase(QPainter& painter, const QRectF& square)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRect pixels = toDevice.mapRect(square).toAlignedRect();
    const QTransform fromDevice = toDevice.inverted();
    const int n = pixels.width();
    for (int row = 0; row < n; ++row) {
        // The top and bottom triangles narrow by one pixel each side per row towards the middle.
        const int side = std::min(row, n - 1 - row);
        const QColor& middle = 2 * row < n ? cyan : yellow;
        const auto span = [&](int from, int to, const QColor& colour) {
            if (to > from) {
                painter.fillRect(fromDevice.mapRect(QRectF(pixels.left() + from, pixels.top() + row,
                                                           to - from, 1)),
                                 colour);
            }
        };
        span(0, side, green);
        span(side, n - side, middle);
        span(n - side, n, red);
    }
}

// Grays a picture for the disabled state: every colour becomes its brightness, pressed into a
// middle range so the glyph stays visible on a gray button face yet reads as unavailable.
QImage grayed(QImage image)
{
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int level = 96 + qGray(line[x]) * 3 / 8;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return image;
}

// An icon that paints its picture afresh for every size and pixel ratio asked of it, so it never
// shows a scaled bitmap.
class PaintedIconEngine final : public QIconEngine {
public:
    using Paint = std::function<void(QPainter&, const QRectF&)>;

    PaintedIconEngine(Paint paint, QSize naturalSize)
        : m_paint(std::move(paint)), m_naturalSize(naturalSize)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        if (mode != QIcon::Disabled) {
            m_paint(*painter, rect);
            return;
        }
        const QSize size = actualSize(rect.size(), mode, QIcon::Off);
        QRect placed(QPoint(), size);
        placed.moveCenter(rect.center());
        painter->drawImage(placed, render(size, mode, painter->device()->devicePixelRatio()));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return m_naturalSize.scaled(size, Qt::KeepAspectRatio);
    }

    // For a device pixel ratio QIcon asks, through the default scaledPixmap(), for the size in
    // physical pixels and marks the ratio on the result itself; painting the picture afresh at
    // that size is what keeps it sharp.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // Every button with this picture asks for the same few sizes on every repaint: render
        // each once.
        const QSize actual = actualSize(size, mode, QIcon::Off);
        const Key key{actual.width(), actual.height(), mode};
        auto found = m_rendered.find(key);
        if (found == m_rendered.end())
            found = m_rendered.emplace(key, QPixmap::fromImage(render(actual, mode, 1))).first;
        return found->second;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_naturalSize}; }

    QIconEngine* clone() const override { return new PaintedIconEngine(*this); }

private:
    PaintedIconEngine(const PaintedIconEngine&) = default;

    // The picture at `size` device-independent pixels, `scale` physical pixels to each.
    [[nodiscard]] QImage render(QSize size, QIcon::Mode mode, qreal scale) const
    {
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            m_paint(painter, QRectF(QPointF(), image.deviceIndependentSize()));
        }
        return mode == QIcon::Disabled ? grayed(std::move(image)) : image;
    }

    using Key = std::tuple<int, int, QIcon::Mode>;

    Paint m_paint;
    QSize m_naturalSize;
    std::map<Key, QPixmap> m_rendered;
};

} // namespace

QSize glyphSize(Glyph glyph)
{
    return glyph == Glyph::Copy ? QSize(26, 12) : QSize(30, 20);
}

void paintGlyph(QPainter& painter, Glyph glyph, const QRectF& target)
{
    painter.save();
    fitGrid(painter, target, glyphSize(glyph));
    chooseSmoothing(painter);
    switch (glyph) {
    case Glyph::Swap:
        paintSwap(painter);
        break;
    case Glyph::RotateLeft:
        paintLeftArrow(painter, purple);
        paintTse(painter, 17, green);
        break;
    case Glyph::RotateRight:
        paintTse(painter, 2, green);
        paintRightArrow(painter, purple);
        break;
    case Glyph::ShiftLeft:
        paintLeftArrow(painter, navy);
        paintEl(painter, 17, blue);
        break;
    case Glyph::ShiftRight:
        paintEl(painter, 2, blue);
        paintRightArrow(painter, navy);
        break;
    case Glyph::Copy:
        paintCopy(painter);
        break;
    }
    painter.restore();
}

void paintAppIcon(QPainter& painter, const QRectF& target)
{
    painter.save();
    const qreal side = std::min(target.width(), target.height());
    const QRectF square(target.center() - QPointF(side, side) / 2, QSizeF(side, side));
    // Small sizes are the classic 16 colour picture, whose diagonals are pixel staircases; from
    // there up the straight diagonals are drawn smooth.
    const bool plainScale = painter.deviceTransform().type() <= QTransform::TxScale;
    if (plainScale && deviceScale(painter) * side <= 16.5) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        paintAppIconStaircase(painter, square);
    } else {
        // Smoothed triangles that merely meet would let the background show through their shared
        // edges, so each lies on a colour that already fills the pixels along its edges: green
        // under everything, red under the right half, then the top and bottom triangles.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(square, green);
        const QPointF centre = square.center();
        painter.fillRect(QRectF(QPointF(centre.x(), square.top()), square.bottomRight()), red);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cyan);
        painter.drawPolygon(QPolygonF{square.topLeft(), square.topRight(), centre});
        painter.setBrush(yellow);
        painter.drawPolygon(QPolygonF{square.bottomLeft(), square.bottomRight(), centre});
    }
    painter.restore();
}

const QIcon& glyphIcon(Glyph glyph)
{
    static const std::array icons = [] {
        const auto make = [](Glyph g) {
            return QIcon(new PaintedIconEngine(
                [g](QPainter& painter, const QRectF& target) { paintGlyph(painter, g, target); },
                glyphSize(g)));
        };
        // In the order of Glyph.
        return std::array{make(Glyph::Swap),      make(Glyph::RotateLeft), make(Glyph::RotateRight),
                          make(Glyph::ShiftLeft), make(Glyph::ShiftRight), make(Glyph::Copy)};
    }();
    return icons.at(static_cast<std::size_t>(glyph));
}

const QIcon& appIcon()
{
    static const QIcon icon(new PaintedIconEngine(paintAppIcon, QSize(16, 16)));
    return icon;
}

} // namespace tavrel
