// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: a text interface of our own for the value fields and the calculator's display, in
//   place of the one Qt gives a line edit and the none it gives a label.
// What Qt does: QAccessibleLineEdit::attributes (widgets/accessible/simplewidgets.cpp) reports
//   an empty run of attributes at every offset (start and end at the offset asked), and Orca
//   then builds the line one character short; QAccessibleDisplay, a label's, has no text
//   interface at all, so the calculator's display could not be read by character.
// Checked on: Qt 6.4.2 (Debian 12, offscreen), Qt 6.8.2 (Debian 13, offscreen; Windows under Wine,
//   offscreen), Qt 6.11.2 (Debian testing, offscreen)
// Qt bug: none known
// Canary: tests/fences/test_whole_text.cpp

#include <QAccessibleTextInterface>
#include <QPoint>
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

namespace tavrel::fences {

// A single-line text that a screen reader reads whole: one run of attributes over all of it.
// Selection and cursor are the line edit's where the widget is one, none otherwise.
class WholeText : public QAccessibleTextInterface {
public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    // Where a character stands on the screen, as the widget lays its text out.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    [[nodiscard]] virtual QWidget& textWidget() const = 0;
    [[nodiscard]] virtual QString wholeText() const = 0;
    // The rectangle of the character at `offset` (within the text), in the widget.
    [[nodiscard]] virtual QRect localCharacterRect(int offset) const = 0;

private:
    [[nodiscard]] QLineEdit* lineEdit() const;
};

} // namespace tavrel::fences
