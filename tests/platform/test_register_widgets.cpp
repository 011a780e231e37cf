// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The register bound to the real controls, for what plain fakes cannot show: keys typed into the
// field, and an error raised while a click is handled reaching the error box.

#include "platform/calc_edit.h"
#include "platform/clipboard.h"
#include "support/register_window.h"
#include "support/test_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using tavrel::CalcEdit;
using tavrel::test::FieldText;
using tavrel::test::RegisterWindow;

namespace {

// Makes the clipboard impossible to open while it lives.
class BusyClipboard {
public:
    BusyClipboard() { tavrel::systemClipboard().setBusy(true); }
    ~BusyClipboard() { tavrel::systemClipboard().setBusy(false); }
    BusyClipboard(const BusyClipboard&) = delete;
    BusyClipboard& operator=(const BusyClipboard&) = delete;
};

} // namespace

class TestRegisterWidgets : public QObject {
    Q_OBJECT

private slots:
    void typingUpdatesEveryView_data();
    void typingUpdatesEveryView();
    void busyClipboardInHandlerShowsError();
};

void TestRegisterWidgets::typingUpdatesEveryView_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<quint32>("value");

    QTest::newRow("1 byte: 999") << 1 << "999" << 255u;
    QTest::newRow("1 byte: 17") << 1 << "17" << 17u;
    QTest::newRow("2 bytes: 70000") << 2 << "70000" << 65535u;
    QTest::newRow("4 bytes: 123") << 4 << "123" << 123u;
    QTest::newRow("4 bytes: 4294967296") << 4 << "4294967296" << 4294967295u;
}

// Each typed key changes the text, so each one runs the loop: the value reads clamped at once
// while the text stays as typed; leaving the field rewrites the text without a change event.
void TestRegisterWidgets::typingUpdatesEveryView()
{
    QFETCH(int, bytes);
    QFETCH(QString, keys);
    QFETCH(quint32, value);

    RegisterWindow w;
    w.setUp(bytes);
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.field->setFocus(Qt::TabFocusReason);
    QVERIFY(w.field->hasFocus());

    QSignalSpy changes(w.field, &CalcEdit::changed);
    QTest::keyClicks(w.field, keys);

    QCOMPARE(changes.count(), keys.size());
    QCOMPARE(w.field->text(), keys);
    QCOMPARE(w.field->value(), double(value));
    QCOMPARE(w.reg.Dword, value);
    VERIFY_VIEWS_AGREE(w, FieldText::Typed);

    w.hex->setFocus(Qt::TabFocusReason);
    QVERIFY(!w.field->hasFocus());
    QCOMPARE(changes.count(), keys.size());
    QCOMPARE(w.field->text(), QString::number(value));
    VERIFY_VIEWS_AGREE(w);
}

// Raised while a click is handled, the error reaches the application's error box and the
// program goes on with the value as it was.
void TestRegisterWidgets::busyClipboardInHandlerShowsError()
{
    RegisterWindow w;
    w.setUp(4);
    w.field->setValue(double(0x12345678));
    auto* copy = new QPushButton("copy", &w.window);
    copy->setGeometry(300, 10, 60, 24);
    QObject::connect(copy, &QPushButton::clicked, &w.window, [&w] { w.reg.CopyMem(0, 32); });
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QGuiApplication::clipboard()->setText("before");

    const tavrel::test::Feedback feedback;
    {
        const BusyClipboard busy;
        QTest::mouseClick(copy, Qt::LeftButton);
    }

    QCOMPARE(feedback.errors, QStringList{"Cannot open clipboard."});
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QCOMPARE(w.reg.Dword, 0x12345678u);
    VERIFY_VIEWS_AGREE(w);

    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("00010010 00110100 01010110 01111000 "));
}

TAVREL_TEST_MAIN(TestRegisterWidgets)
#include "test_register_widgets.moc"
