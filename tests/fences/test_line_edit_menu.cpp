// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of src/fences/line_edit_menu.h: the fence finds the Paste of Qt's standard context menu
// of a line edit, once, and cut off it pastes nothing.

#include "fences/line_edit_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace tavrel;

class TestLineEditMenu : public QObject {
    Q_OBJECT

private slots:
    void pasteFoundAndCut();
};

void TestLineEditMenu::pasteFoundAndCut()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QList<QAction*> found;
    for (QAction* action : menu->actions()) {
        if (fences::detachStandardPaste(*action, edit))
            found << action;
    }
    if (found.size() != 1)
        QFAIL(qPrintable(QStringLiteral("%1 actions of QLineEdit::createStandardContextMenu are "
                                        "wired to QLineEdit::paste, not one: review "
                                        "src/fences/line_edit_menu.cpp")
                             .arg(found.size())));
    found.front()->trigger();
    if (!edit.text().isEmpty())
        QFAIL("the standard context menu's Paste still pastes once cut off QLineEdit::paste: Qt "
              "wires it otherwise now, review src/fences/line_edit_menu.cpp");
    // The same action of another field's menu, left wired, pastes.
    const qsizetype place = menu->actions().indexOf(found.front());
    QLineEdit other;
    const std::unique_ptr<QMenu> otherMenu(other.createStandardContextMenu());
    otherMenu->actions().at(place)->trigger();
    QVERIFY2(other.text() == QStringLiteral("42"), "the action found is not the menu's Paste");
}

QTEST_MAIN(TestLineEditMenu)
#include "test_line_edit_menu.moc"
