// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/edit.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QMouseEvent>

namespace tavrel {

Edit::Edit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &Edit::changed);
}

void Edit::setEditText(const QString& text)
{
    if (text != this->text())
        setText(text);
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
    pressed = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void Edit::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed = false;
    QLineEdit::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    const int start = selectionStart();
    const int length = int(selectedText().size());
    QLineEdit::focusOutEvent(event);
    if (!hideSelection && start >= 0)
        setSelection(start, length);
}

void Edit::presentAsCheckBox()
{
    checkBox = true;
    connect(this, &Edit::changed, this, [this] {
        if (!QAccessible::isActive())
            return;
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent event(this, checked);
        QAccessible::updateAccessibility(&event);
    });
}

} // namespace tavrel
