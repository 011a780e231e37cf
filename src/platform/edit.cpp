// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/edit.h"

#include "access/announcement.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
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

namespace {
const QEvent::Type reportEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

// The flip is reported from the event loop, once for all the flips of one change, below the
// low priority of a repaint: after the window's repaint and after the announcement of the new
// value, so that a screen reader hears the value first and the user sees it without waiting for
// the screen reader's bus. While nobody listens, what was last reported follows the digit, so
// that a screen reader started later hears the next real flip and nothing else.
void Edit::presentAsCheckBox()
{
    m_checkBox = true;
    m_reportedOne = showsOne();
    connect(this, &Edit::changed, this, [this] {
        if (!QAccessible::isActive()) {
            m_reportedOne = showsOne();
            return;
        }
        if (m_reportPending)
            return;
        m_reportPending = true;
        QCoreApplication::postEvent(this, new QEvent(reportEvent), Qt::LowEventPriority - 1);
    });
}

bool Edit::showsOne() const
{
    return text() == QLatin1String("1");
}

void Edit::customEvent(QEvent* event)
{
    if (event->type() != reportEvent) {
        QLineEdit::customEvent(event);
        return;
    }
    m_reportPending = false;
    if (!QAccessible::isActive() || showsOne() == m_reportedOne)
        return;
    m_reportedOne = showsOne();
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent flipped(this, checked);
    QAccessible::updateAccessibility(&flipped);
}

} // namespace tavrel
