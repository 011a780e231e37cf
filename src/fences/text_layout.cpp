// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/text_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tavrel::fences {

namespace {

// Qt's line edit margin on either side of its text.
constexpr int lineEditMargin = 2;
// How far left of the caret a line edit's cursor rectangle starts.
constexpr int caretInk = 5;

} // namespace

QRect lineEditTextArea(const QLineEdit& edit, const QStyleOptionFrame& panel)
{
    return edit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, &edit)
        .marginsRemoved(edit.textMargins())
        .adjusted(lineEditMargin, 0, -lineEditMargin, 0);
}

int lineEditCaretX(const QLineEdit& edit)
{
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + caretInk;
}

QRect labelTextArea(const QLabel& label)
{
    const int margin = label.margin();
    QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment alignment =
        QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = QFontMetrics(label.font()).horizontalAdvance(u'x') / 2 - margin;
    if (indent > 0) {
        if (alignment & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (alignment & Qt::AlignRight)
            area.setRight(area.right() - indent);
    }
    return area;
}

} // namespace tavrel::fences
