// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/text_layout.h: a line edit's text starts where the fence's margin and
// caret put it, and a label paints its text where the fence's area lays it out.

#include "fences/text_layout.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

using namespace tavrel;

namespace {

// The panel a line edit is drawn with, as the decimal field's painting builds it.
QStyleOptionFrame panelOf(const QLineEdit& edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(&edit);
    panel.lineWidth = edit.hasFrame()
                          ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit)
                          : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    return panel;
}

// The pixels of `image` inside `area`.
QImage within(const QImage& image, const QRect& area)
{
    return image.copy(area).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestTextLayout : public QObject {
    Q_OBJECT

private slots:
    void lineEditCaretAtTextStart_data();
    void lineEditCaretAtTextStart();
    void labelTextWhereQtPaintsIt_data();
    void labelTextWhereQtPaintsIt();
};

void TestTextLayout::lineEditCaretAtTextStart_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QMargins>("margins");
    QTest::newRow("framed") << true << QMargins();
    QTest::newRow("framed, text margins") << true << QMargins(3, 0, 17, 0);
    QTest::newRow("no frame") << false << QMargins();
}

// At offset 0 of left-aligned text the caret stands where the text starts: Qt's cursor rectangle
// begins caretInk pixels left of it, and the text lineEditMargin pixels inside the contents.
void TestTextLayout::lineEditCaretAtTextStart()
{
    QFETCH(bool, frame);
    QFETCH(QMargins, margins);
    QLineEdit edit(QStringLiteral("4294967295"));
    edit.setFrame(frame);
    edit.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit.setTextMargins(margins);
    edit.resize(160, 30);
    edit.setCursorPosition(0);
    const int caret = fences::lineEditCaretX(edit);
    const int textLeft = fences::lineEditTextArea(edit, panelOf(edit)).left();
    if (caret != textLeft)
        QFAIL(qPrintable(QStringLiteral("a line edit's caret at its first character stands at %1, "
                                        "its text is laid out from %2: Qt's margin "
                                        "(QLineEditPrivate::horizontalMargin) or its cursor "
                                        "rectangle (QWidgetLineControl::rectForPos) changed, "
                                        "review src/fences/text_layout.cpp")
                             .arg(caret)
                             .arg(textLeft)));
}

void TestTextLayout::labelTextWhereQtPaintsIt_data()
{
    QTest::addColumn<int>("frameStyle");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("indent");
    const int panel = QFrame::Panel | QFrame::Sunken;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("calculator's display") << panel << right << 0 << -1;
    QTest::newRow("framed, left") << panel << left << 0 << -1;
    QTest::newRow("framed, margin") << panel << right << 2 << -1;
    QTest::newRow("framed, own indent") << panel << right << 0 << 6;
    QTest::newRow("no frame") << int(QFrame::NoFrame) << right << 0 << -1;
}

// The label painted by Qt against its text drawn by hand in the fence's area, pixel for pixel
// within its contents.
void TestTextLayout::labelTextWhereQtPaintsIt()
{
    QFETCH(int, frameStyle);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(int, margin);
    QFETCH(int, indent);
    QLabel label(QStringLiteral("1 234,5"));
    label.setFrameStyle(frameStyle);
    label.setAlignment(alignment);
    label.setMargin(margin);
    label.setIndent(indent);
    QFont font = label.font();
    font.setPixelSize(19);
    label.setFont(font);
    label.resize(140, 32);
    const QImage painted = label.grab().toImage();

    QImage drawn(painted.size(), QImage::Format_RGB32);
    drawn.fill(label.palette().color(QPalette::Window));
    {
        QPainter painter(&drawn);
        painter.setFont(label.font());
        label.style()->drawItemText(&painter, fences::labelTextArea(label),
                                    int(alignment) | Qt::TextForceLeftToRight, label.palette(),
                                    true, label.text(), QPalette::WindowText);
    }
    const QRect contents = label.contentsRect();
    if (within(painted, contents) != within(drawn, contents))
        QFAIL("QLabel no longer paints its text in the area src/fences/text_layout.cpp lays out "
              "(QLabelPrivate::documentRect: margin, and half an \"x\" of indent in a frame): "
              "review labelTextArea");
}

QTEST_MAIN(TestTextLayout)
#include "test_text_layout.moc"
