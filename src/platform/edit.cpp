// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/edit.h"

#include "platform/assistive_port.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace tavrel {

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &Edit::changed);
}

void Edit::setEditText(const QString& text)
{
    if (text == this->text())
        return;
    // A cell is a check box to assistive technology: its text is not told.
    if (m_checkBox)
        writeUntoldText(*this, text);
    else
        writeText(*this, text);
}

void Edit::showText(const std::string& text)
{
    // Every push shows all the cells again and most keep their digit: compare before building a
    // QString.
    if (QAnyStringView::equal(QUtf8StringView(text.data(), qsizetype(text.size())), this->text()))
        return;
    setEditText(QString::fromStdString(text));
}

void Edit::makeBitCell()
{
    // Read-only first: a line edit picks its own cursor when that changes.
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
}

void Edit::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void Edit::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QLineEdit::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    const int start = selectionStart();
    const int length = int(selectedText().size());
    QLineEdit::focusOutEvent(event);
    if (!m_hideSelection && start >= 0)
        setSelection(start, length);
}

} // namespace tavrel
