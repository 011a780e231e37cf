// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fences/whole_text.h"

#include <QLineEdit>
#include <QWidget>

namespace tavrel::fences {

// Answers a screen reader's questions about one line of text from what a subclass supplies: the
// widget, its whole string and the rectangle of one character. Selection, cursor and point
// requests go through lineEdit(), which is null for any other kind of widget; they then change
// nothing or report 0 or -1. Text, length and attribute requests rest on wholeText() alone, so
// they work for both kinds. End offsets are exclusive.
void WholeText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (const QLineEdit* edit = lineEdit();
        edit && selectionIndex == 0 && edit->hasSelectedText()) {
        *startOffset = edit->selectionStart();
        *endOffset = edit->selectionEnd();
    }
}

int WholeText::selectionCount() const
{
    const QLineEdit* edit = lineEdit();
    return edit && edit->hasSelectedText() ? 1 : 0;
}

void WholeText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void WholeText::removeSelection(int selectionIndex)
{
    if (QLineEdit* edit = lineEdit(); edit && selectionIndex == 0)
        edit->deselect();
}

void WholeText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, not two offsets: 2 and 5 select three characters.
    if (QLineEdit* edit = lineEdit(); edit && selectionIndex == 0)
        edit->setSelection(startOffset, endOffset - startOffset);
}

int WholeText::cursorPosition() const
{
    const QLineEdit* edit = lineEdit();
    return edit ? edit->cursorPosition() : 0;
}

void WholeText::setCursorPosition(int position)
{
    if (QLineEdit* edit = lineEdit())
        edit->setCursorPosition(position);
}

QString WholeText::text(int startOffset, int endOffset) const
{
    // mid() reads a length of -1 as "to the end", so without this check the reversed pair 4, 3
    // would return the rest of the text.
    if (startOffset > endOffset)
        return {};
    return wholeText().mid(startOffset, endOffset - startOffset);
}

int WholeText::characterCount() const
{
    return int(wholeText().size());
}

QRect WholeText::characterRect(int offset) const
{
    // The offset just past the last character is a caret position without a character: in a text
    // of 8, only 0 to 7 reach localCharacterRect().
    if (offset < 0 || offset >= characterCount())
        return {};
    const QRect local = localCharacterRect(offset);
    return QRect(textWidget().mapToGlobal(local.topLeft()), local.size());
}

int WholeText::offsetAtPoint(const QPoint& point) const
{
    QLineEdit* edit = lineEdit();
    return edit ? edit->cursorPositionAt(edit->mapFromGlobal(point)) : -1;
}

void WholeText::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

QString WholeText::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Unlike characterRect(), this accepts the end offset too: with 8 characters, 0 to 8 give the
    // run 0..8, while -1 and 9 give -1 for both ends.
    const int count = characterCount();
    *startOffset = offset >= 0 && offset <= count ? 0 : -1;
    *endOffset = offset >= 0 && offset <= count ? count : -1;
    return {};
}

QLineEdit* WholeText::lineEdit() const
{
    return qobject_cast<QLineEdit*>(&textWidget());
}

} // namespace tavrel::fences
