// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's clipboard as the register writes it, and the fault when it cannot be opened.

#include "platform/clipboard.h"

#include "support/test_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <stdexcept>
#include <string>

using tavrel::systemClipboard;

// Writes through the object returned by systemClipboard() and reads the result back through Qt's
// own clipboard. The busy flag and the clipboard content are shared by the tests, so cleanup()
// resets both after each one.
class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void setTextReplacesContent();
    void busyClipboardRaisesAndKeepsContent();
};

void TestClipboard::cleanup()
{
    // A failed check leaves busyClipboardRaisesAndKeepsContent() before its own reset, so the flag
    // must be cleared here or a later write would throw.
    systemClipboard().setBusy(false);
    QGuiApplication::clipboard()->clear();
}

void TestClipboard::setTextReplacesContent()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    systemClipboard().setText("00000001 11111111 ");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("00000001 11111111 "));
}

void TestClipboard::busyClipboardRaisesAndKeepsContent()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    systemClipboard().setBusy(true);
    // Stays empty if nothing is thrown, so the comparison below also fails when the error is
    // missing.
    std::string message;
    try {
        systemClipboard().setText("10101010 ");
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    QCOMPARE(message, std::string("Cannot open clipboard"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    systemClipboard().setBusy(false);
    systemClipboard().setText("10101010 ");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10101010 "));
}

TAVREL_TEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
