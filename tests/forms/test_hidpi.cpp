// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on a high-density screen, at a scale factor of 2: twice the physical size, the
// glyphs and the icon painted at full resolution rather than scaled up, and every control still
// under the mouse at its own coordinates.

#include "forms/fmain.h"
#include "forms/forms.h"
#include "forms/tools.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "resources/glyphs.h"
#include "support/program.h"
#include "support/test_app.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

using namespace tavrel;
using tavrel::test::Program;

namespace {

constexpr qreal scale = 2;

QImage pixelsOf(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Compared pixel for pixel, whatever ratio they were made at.
    image.setDevicePixelRatio(1);
    return image;
}

// `paint` over a transparent image of `size` device-independent pixels at the test's scale.
template <typename Paint> QImage paintedAtScale(QSize size, Paint paint)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(painter, QRectF(QPointF(), QSizeF(size)));
    }
    image.setDevicePixelRatio(1);
    return image;
}

// Where `picture` lies in `shown`, drawn over `background` exactly as it is, pixel for pixel.
std::optional<QPoint> findDrawnOver(const QImage& shown, const QImage& background,
                                    const QImage& picture)
{
    for (int y = 0; y + picture.height() <= shown.height(); ++y) {
        for (int x = 0; x + picture.width() <= shown.width(); ++x) {
            QImage expected = background;
            {
                QPainter painter(&expected);
                painter.drawImage(x, y, picture);
            }
            if (expected == shown)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// Records which widget a mouse press lands on and swallows it, so the press starts nothing.
class PressCatcher : public QObject {
public:
    PressCatcher() { qApp->installEventFilter(this); }
    ~PressCatcher() override { qApp->removeEventFilter(this); }
    PressCatcher(const PressCatcher&) = delete;
    PressCatcher& operator=(const PressCatcher&) = delete;

    QPointer<QWidget> target;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (type == QEvent::MouseButtonPress && !target)
            target = widget;
        return true;
    }
};

// Fails, naming them, if `rows` leave out the button `buttonOf` gives for some tool: a tool added
// to the program and not here would otherwise go unchecked at this scale.
template <typename ButtonOf> void verifyEveryTool(const QSet<QString>& rows, ButtonOf buttonOf)
{
    QStringList missing;
    for (int slot = 0; slot < toolCount; ++slot) {
        const QString button = buttonOf(static_cast<Tool>(slot));
        if (!rows.contains(button))
            missing << button;
    }
    QVERIFY2(missing.isEmpty(), qPrintable("no row for the tool button(s) " + missing.join(", ")));
}

QString toolBarButton(Tool tool)
{
    return names::toolBarTools.at(static_cast<std::size_t>(tool));
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT
private slots:
    void windowIsTwiceTheSize();
    void glyphsArePaintedAtFullResolution_data();
    void glyphsArePaintedAtFullResolution();
    void windowIconIsPaintedAtFullResolution();
    void tabledPointsHitTheirControls_data();
    void tabledPointsHitTheirControls();
    void clickOnACellInvertsItsBit();
};

void TestHiDpi::windowIsTwiceTheSize()
{
    Program program;
    QCOMPARE(FMain->devicePixelRatio(), scale);
    // The layout keeps its 96 dpi coordinates; only the physical pixels double.
    QCOMPARE(FMain->size(), QSize(675, 237));
    const QPixmap shot = FMain->grab();
    QCOMPARE(shot.devicePixelRatio(), scale);
    QCOMPARE(shot.size(), QSize(1350, 474));
}

void TestHiDpi::glyphsArePaintedAtFullResolution_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Glyph>("glyph");
    // Every tool on the tool bar, in the order of Tool; none for a tool with a caption.
    const auto toolBar = std::to_array<std::optional<Glyph>>(
        {std::nullopt, std::nullopt, Glyph::Swap, Glyph::Copy, Glyph::RotateLeft,
         Glyph::RotateRight, Glyph::ShiftLeft, Glyph::ShiftRight});
    static_assert(toolBar.size() == toolCount);
    for (int slot = 0; slot < toolCount; ++slot) {
        const QString button = toolBarButton(static_cast<Tool>(slot));
        if (const std::optional<Glyph> glyph = toolBar.at(static_cast<std::size_t>(slot)))
            QTest::newRow(qPrintable(button)) << button << *glyph;
    }
    // A sample of the lanes' tools, which share the tool bar's glyphs.
    QTest::newRow("SBChgHalfByte0") << "SBChgHalfByte0" << Glyph::Swap;
    QTest::newRow("SBCopyMemB3") << "SBCopyMemB3" << Glyph::Copy;
    QTest::newRow("SpeedButton2") << "SpeedButton2" << Glyph::RotateRight;
    QTest::newRow("SBShr3") << "SBShr3" << Glyph::ShiftRight;
}

// The button shows the glyph exactly as painted for twice its size, pixel for pixel over the bare
// button face: a glyph painted at its natural size and scaled up would be blurred or blocky.
void TestHiDpi::glyphsArePaintedAtFullResolution()
{
    QFETCH(QString, button);
    QFETCH(Glyph, glyph);
    Program program;
    auto* speedButton = FMain->findChild<SpeedButton*>(button);
    QVERIFY(speedButton);

    const QImage shown = pixelsOf(speedButton->grab());
    QCOMPARE(shown.size(), speedButton->size() * scale);
    const QIcon icon = speedButton->icon();
    speedButton->setIcon(QIcon());
    const QImage face = pixelsOf(speedButton->grab());
    speedButton->setIcon(icon);

    const QImage picture = paintedAtScale(
        glyphSize(glyph), [glyph](QPainter& p, QRectF target) { paintGlyph(p, glyph, target); });
    QVERIFY2(findDrawnOver(shown, face, picture),
             "the button does not show the glyph as painted at twice its size");
}

void TestHiDpi::windowIconIsPaintedAtFullResolution()
{
    Program program;
    QWindow* window = FMain->windowHandle();
    QVERIFY(window);
    const QPixmap pixmap = window->icon().pixmap(QSize(16, 16), window->devicePixelRatio());
    QCOMPARE(pixmap.devicePixelRatio(), scale);
    QCOMPARE(pixmap.size(), QSize(32, 32));
    const QImage picture = paintedAtScale(QSize(16, 16), paintAppIcon);
    QCOMPARE(pixelsOf(pixmap), picture.convertToFormat(QImage::Format_ARGB32));
}

void TestHiDpi::tabledPointsHitTheirControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("CEdDec") << "CEdDec" << QRect(64, 32, 153, 32);
    QTest::newRow("EdHex") << "EdHex" << QRect(296, 32, 137, 32);
    QTest::newRow("Label1") << "Label1" << QRect(8, 40, 49, 24);
    QTest::newRow("Label2") << "Label2" << QRect(240, 40, 51, 24);

    // The cells, most significant first, lane by lane.
    const int cellLefts[4][8] = {{7, 26, 45, 63, 87, 107, 126, 145},
                                 {175, 194, 213, 231, 255, 274, 293, 311},
                                 {343, 362, 381, 399, 423, 442, 461, 479},
                                 {511, 530, 549, 567, 591, 610, 629, 648}};
    for (int group = 0; group < 4; ++group) {
        for (int i = 0; i < 8; ++i) {
            const QString cell = QStringLiteral("Ed%1").arg(31 - 8 * group - i);
            QTest::newRow(qPrintable(cell)) << cell << QRect(cellLefts[group][i], 144, 18, 32);
        }
    }

    QTest::newRow("Button7") << "Button7" << QRect(8, 80, 321, 25);
    QTest::newRow("Button6") << "Button6" << QRect(344, 80, 321, 25);
    QTest::newRow("Button5") << "Button5" << QRect(8, 112, 153, 25);
    QTest::newRow("Button4") << "Button4" << QRect(176, 112, 153, 25);
    QTest::newRow("Button3") << "Button3" << QRect(344, 112, 153, 25);
    QTest::newRow("Button2") << "Button2" << QRect(512, 112, 153, 25);

    // Byte lane 3's tools, in the order of Tool, and the last column of lane 0; all lanes share
    // one formula.
    QSet<QString> rows;
    const auto lane3 =
        std::to_array<const char*>({"SBSetByte3_0", "SBSetByte3_1", "SBChgHalfByte3", "SBCopyMemB3",
                                    "SBRotl3", "SBRotr3", "SBShl3", "SBShr3"});
    static_assert(lane3.size() == toolCount);
    for (int slot = 0; slot < toolCount; ++slot) {
        const char* name = lane3.at(static_cast<std::size_t>(slot));
        QTest::newRow(name) << name << QRect(8 + 32 * (slot % 4), 184 + 24 * (slot / 4), 32, 22);
        rows << name;
    }
    QTest::newRow("SpeedButton7") << "SpeedButton7" << QRect(608, 184, 32, 22);
    QTest::newRow("SBShr0") << "SBShr0" << QRect(608, 208, 32, 22);
    verifyEveryTool(rows, [](Tool tool) { return names::laneTool(tool, 3); });

    // The tool bar lies along the top edge, so its children's places are the window's.
    const std::pair<const char*, int> toolBar[] = {
        {"SBSet32b_0", 0},    {"SBSet32b_1", 32}, {"SpeedButton4", 64},
        {"SpeedButton8", 96}, {"SBRotl32b", 145}, {"SBRotr32b", 177},
        {"SBShl32b", 209},    {"SBShr32b", 241},  {"SBAbout", 290}};
    rows.clear();
    for (const auto& [name, left] : toolBar) {
        QTest::newRow(name) << name << QRect(left, 2, 32, 22);
        rows << name;
    }
    verifyEveryTool(rows, toolBarButton);
}

// A press sent to the window as the window system does, in physical pixels, lands on the tabled
// control at its centre and at its first and last pixel.
void TestHiDpi::tabledPointsHitTheirControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Program program;
    auto* control = FMain->findChild<QWidget*>(name);
    QVERIFY(control);
    QWindow* window = FMain->windowHandle();
    QVERIFY(window);

    for (const QPoint point : {rect.center(), rect.topLeft(), rect.bottomRight()}) {
        PressCatcher catcher;
        QTest::mouseClick(window, Qt::LeftButton, {}, point);
        QVERIFY2(catcher.target,
                 qPrintable(QStringLiteral("no widget at %1,%2").arg(point.x()).arg(point.y())));
        QVERIFY2(catcher.target == control || control->isAncestorOf(catcher.target),
                 qPrintable(QStringLiteral("%1,%2 hits %3")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(catcher.target->objectName())));
    }
}

// End to end at scale 2: a click at Ed31's tabled place sets the top bit in all three views.
void TestHiDpi::clickOnACellInvertsItsBit()
{
    Program program;
    QTest::mouseClick(FMain->windowHandle(), Qt::LeftButton, {}, QRect(7, 144, 18, 32).center());
    QCOMPARE(FMain->CEdDec->value(), 2147483648.0);
    QCOMPARE(FMain->EdHex->text(), QStringLiteral("80000000"));
    QCOMPARE(FMain->Ed[31]->text(), QStringLiteral("1"));
}

int main(int argc, char** argv)
{
    // Read when the application starts, so it must be set before.
    qputenv("QT_SCALE_FACTOR", "2");
    tavrel::Application app(argc, argv);
    app.initialize();
    TestHiDpi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_hidpi.moc"
