// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/whole_text.h: Qt's line edit still reports an empty run of attributes at
// each offset, and its label still has no text interface; the fence's text reports one run over
// all of it.

#include "fences/whole_text.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace tavrel;

namespace {

// The fence's text over a line edit, its characters boxed at nothing in particular.
class WholeLine : public fences::WholeText {
public:
    explicit WholeLine(QLineEdit& edit) : m_edit(edit) {}

protected:
    QWidget& textWidget() const override { return m_edit; }
    QString wholeText() const override { return m_edit.text(); }
    QRect localCharacterRect(int offset) const override { return {offset, 0, 1, 1}; }

private:
    QLineEdit& m_edit;
};

} // namespace

class TestWholeText : public QObject {
    Q_OBJECT

private slots:
    void lineEditRunsAreEmpty();
    void labelHasNoText();
    void oneRunOverAll();
};

void TestWholeText::lineEditRunsAreEmpty()
{
    QLineEdit edit(QStringLiteral("4294967295"));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    QVERIFY(text);
    for (int offset = 0; offset <= int(edit.text().size()); ++offset) {
        int start = -2;
        int end = -2;
        text->attributes(offset, &start, &end);
        if (start != offset || end != offset)
            QFAIL("Qt's line edit now reports a run of attributes over its text "
                  "(QAccessibleLineEdit::attributes): src/fences/whole_text.cpp may leave the "
                  "value fields to Qt's own text interface");
    }
}

void TestWholeText::labelHasNoText()
{
    QLabel label(QStringLiteral("1234"));
    if (QAccessible::queryAccessibleInterface(&label)->textInterface())
        QFAIL("Qt's label now has a text interface of its own (QAccessibleDisplay): "
              "src/fences/whole_text.cpp may leave the calculator's display to it");
}

void TestWholeText::oneRunOverAll()
{
    QLineEdit edit(QStringLiteral("12345"));
    WholeLine text(edit);
    for (int offset = 0; offset <= 5; ++offset) {
        int start = -2;
        int end = -2;
        text.attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 5));
    }
    int start = 0;
    int end = 0;
    text.attributes(6, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(-1, -1));
    QCOMPARE(text.text(1, 3), QStringLiteral("23"));
    QCOMPARE(text.characterCount(), 5);
    text.setSelection(0, 1, 4);
    QCOMPARE(edit.selectedText(), QStringLiteral("234"));
    QCOMPARE(text.selectionCount(), 1);
    text.removeSelection(0);
    QCOMPARE(text.selectionCount(), 0);
    text.setCursorPosition(2);
    QCOMPARE(edit.cursorPosition(), 2);
    QCOMPARE(text.characterRect(5), QRect());
}

QTEST_MAIN(TestWholeText)
#include "test_whole_text.moc"
