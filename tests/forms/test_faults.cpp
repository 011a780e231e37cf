// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults while the program runs: a clipboard another program holds, and an exception in any
// handler. Each must end in the error box, with the program going on, its value intact and its
// views in agreement, and the control that failed working again afterwards.

#include "support/input.h"
#include "support/program.h"
#include "support/property_events.h"
#include "support/quiet_offscreen.h"
#include "support/reference_model.h"
#include "support/test_app.h"
#include "support/views_agree.h"

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "platform/application.h"
#include "platform/calc_edit.h"
#include "platform/clipboard.h"
#include "platform/edit.h"
#include "register/bit_register.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace tavrel;
namespace model = tavrel::test::model;
namespace prop = tavrel::test::prop;

using tavrel::test::click;
using tavrel::test::doubleClick;

namespace {

constexpr std::uint32_t start = 0x12345678;

// The views of a register against its value; no action here leaves typed text in a field.
QString disagreement(const TBitRegister& r, const CalcEdit& field, const Edit& hex, int bits)
{
    return test::disagreement(r, field, hex, bits, test::FieldShows::Digits);
}

QString mainDisagreement()
{
    return disagreement(FMain->Register, *FMain->CEdDec, *FMain->EdHex, 32);
}

// Runs `act` with `window` showing: the main window as it is, a dialog shown modally through its
// opener and closed by the title bar afterwards (which writes nothing).
void within(const QString& window, const std::function<void(TFLaneEditor*)>& act)
{
    if (window == u"FMain") {
        act(nullptr);
        return;
    }
    TFLaneEditor* dialog = window == u"FByte" ? static_cast<TFLaneEditor*>(FByte) : FWord;
    test::whileShown(*dialog, [&] {
        act(dialog);
        dialog->close();
    });
    click(FMain->findChild<QAbstractButton*>(window == u"FByte" ? "Button5" : "Button7"));
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void busyClipboard_data();
    void busyClipboard();
    void throwingHandler_data();
    void throwingHandler();

private:
    QString m_title;
};

void TestFaults::initTestCase()
{
    test::quietOffscreenWarnings();
    m_title = Application::titleFor(QCoreApplication::applicationFilePath());
}

void TestFaults::init()
{
    systemClipboard().setBusy(false);
}

void TestFaults::cleanup()
{
    systemClipboard().setBusy(false);
}

void TestFaults::busyClipboard_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("copied"); // what the button copies once the clipboard is free

    // The main value 0x12345678; the dialogs show byte lane 3 (0x12) and word lane 1 (0x1234).
    // Named after the window and the button.
    const auto row = [](const QString& window, const QString& button, const QString& copied) {
        QTest::newRow(qPrintable(window + u' ' + button)) << window << button << copied;
    };
    row("FMain", "SBCopyMemB3", "00010010 ");
    row("FMain", "SpeedButton5", "00110100 ");
    row("FMain", "SpeedButton6", "01010110 ");
    row("FMain", "SpeedButton7", "01111000 ");
    row("FMain", "SpeedButton8", "00010010 00110100 01010110 01111000 ");
    row("FByte", "SBCopyMemB3", "00010010 ");
    row("FWord", "SBCopyMemB3", "00010010 00110100 ");
}

// A copy while another program holds the clipboard shows "Cannot open clipboard." and changes
// nothing; a double-click shows it twice. Once the clipboard is free the same button copies.
void TestFaults::busyClipboard()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, copied);

    test::Program program;
    test::Feedback feedback;
    FMain->CEdDec->setValue(start);
    QGuiApplication::clipboard()->setText("before");

    QStringList errors;
    QString clipboardWhileBusy;
    QString clipboardAfter;
    QString views;
    within(window, [&](TFLaneEditor* dialog) {
        Form* form = dialog ? static_cast<Form*>(dialog) : FMain;
        auto* tool = form->findChild<QAbstractButton*>(button);
        QVERIFY(tool);
        const std::uint32_t before = dialog ? dialog->Register.Dword : start;
        systemClipboard().setBusy(true);
        click(tool);
        doubleClick(tool);
        errors = feedback.errors;
        clipboardWhileBusy = QGuiApplication::clipboard()->text();
        const std::uint32_t after = dialog ? dialog->Register.Dword : FMain->Register.Dword;
        if (dialog)
            views = disagreement(dialog->Register, *dialog->CEdDec, *dialog->EdHex,
                                 dialog->cellCount());
        if (after != before)
            views += QStringLiteral(" value changed from %1 to %2").arg(before).arg(after);
        systemClipboard().setBusy(false);
        click(tool);
        clipboardAfter = QGuiApplication::clipboard()->text();
    });

    QCOMPARE(errors, QStringList(3, model::clipboardError));
    QCOMPARE(feedback.titles, QStringList(3, m_title));
    QCOMPARE(clipboardWhileBusy, QString("before"));
    QCOMPARE(views, QString());
    QCOMPARE(FMain->Register.Dword, start);
    QCOMPARE(mainDisagreement(), QString());
    QCOMPARE(clipboardAfter, copied);
}

void TestFaults::throwingHandler_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");

    for (int i = 0; i < 32; ++i)
        QTest::addRow("FMain Ed%d", i) << "FMain" << QStringLiteral("Ed%1").arg(i);
    for (int t = 0; t < prop::mainToolCount; ++t)
        QTest::addRow("FMain %s", qPrintable(prop::mainToolName(t)))
            << "FMain" << prop::mainToolName(t);
    for (const char* opener : prop::dialogOpeners)
        QTest::addRow("FMain %s", opener) << "FMain" << opener;
    for (const QString window : {"FByte", "FWord"}) {
        for (int i = 0; i < (window == u"FByte" ? 8 : 16); ++i)
            QTest::addRow("%s Ed%d", qPrintable(window), i)
                << window << QStringLiteral("Ed%1").arg(i);
        for (const char* tool : prop::dialogToolNames)
            QTest::addRow("%s %s", qPrintable(window), tool) << window << tool;
        for (const char* button : {"BBOk", "BBClose"})
            QTest::addRow("%s %s", qPrintable(window), button) << window << button;
    }
}

// An exception raised by a click handler, after the control's own work is done, lands in the
// error box; the program goes on with the value the work left, every view agreeing with it, and
// the control does its work again on the next click.
void TestFaults::throwingHandler()
{
    QFETCH(QString, window);
    QFETCH(QString, control);

    test::Program program;
    test::Feedback feedback;
    FMain->CEdDec->setValue(start);

    const bool inMain = window == u"FMain";
    const int bits = inMain ? 32 : window == u"FByte" ? 8 : 16;
    const int lane = inMain ? 0 : bits == 8 ? 3 : 1; // Button5 and Button7 open the dialogs
    const bool closesDialog = control == u"BBOk" || control == u"BBClose";
    Form* opens = control == u"SBAbout"                            ? static_cast<Form*>(FAbout)
                  : control == u"Button6" || control == u"Button7" ? static_cast<Form*>(FWord)
                  : control.startsWith("Button")                   ? static_cast<Form*>(FByte)
                                                                   : nullptr;
    // One click's work on the window's own value, by the reference.
    const auto work = [&](std::uint32_t value) {
        if (control.startsWith("Ed"))
            return value ^ (std::uint32_t{1} << control.mid(2).toInt());
        const int tools = inMain ? prop::mainToolCount : prop::dialogToolCount;
        for (int t = 0; t < tools; ++t) {
            if ((inMain ? prop::mainToolName(t) : QString(prop::dialogToolNames[t])) != control)
                continue;
            const prop::ToolEffect effect = prop::effectOf(bits, t);
            return effect.copy ? value : model::apply(effect.op, value, effect.bits, effect.index);
        }
        return value; // the dialog buttons and the openers leave the window's value alone
    };

    QStringList errors;
    QString views;
    std::uint32_t expected = 0;
    std::uint32_t afterFault = 0;
    std::uint32_t expectedSecond = 0;
    std::uint32_t afterSecond = 0;
    std::uint32_t dialogValue = 0;
    within(window, [&](TFLaneEditor* dialog) {
        Form* form = dialog ? static_cast<Form*>(dialog) : FMain;
        QWidget* target = form->findChild<QWidget*>(control);
        QVERIFY(target);
        const auto value = [&] { return dialog ? dialog->Register.Dword : FMain->Register.Dword; };
        const auto agreement = [&] {
            return dialog ? disagreement(dialog->Register, *dialog->CEdDec, *dialog->EdHex, bits)
                          : mainDisagreement();
        };
        const auto clickTarget = [&] {
            if (opens)
                test::whileShown(*opens, [opens] { opens->close(); });
            click(target);
        };
        // A number of the dialog's own, so that what "Ввести" writes can be seen.
        if (closesDialog)
            click(dialog->Ed[0]);
        dialogValue = value();

        const auto fault = [] { throw std::runtime_error("Injected fault"); };
        const QMetaObject::Connection connection =
            qobject_cast<QAbstractButton*>(target)
                ? connect(static_cast<QAbstractButton*>(target), &QAbstractButton::clicked, target,
                          fault)
                : connect(static_cast<Edit*>(target), &Edit::clicked, target, fault);
        expected = work(value());
        clickTarget();
        QCoreApplication::processEvents();
        errors = feedback.errors;
        afterFault = value();
        views = agreement();
        QObject::disconnect(connection);
        if (closesDialog)
            return;
        expectedSecond = work(afterFault);
        clickTarget();
        afterSecond = value();
        views += agreement();
    });

    QCOMPARE(errors, QStringList{"Injected fault."});
    QCOMPARE(feedback.titles, QStringList{m_title});
    QCOMPARE(views, QString());
    QCOMPARE(afterFault, expected);
    QCOMPARE(afterSecond, expectedSecond);
    QCOMPARE(mainDisagreement(), QString());
    const std::uint32_t mainValue = inMain ? afterSecond
                                    : control == u"BBOk"
                                        ? model::withLane(start, bits, lane, dialogValue)
                                        : start;
    QCOMPARE(FMain->Register.Dword, mainValue);
}

TAVREL_TEST_MAIN(TestFaults)
#include "test_faults.moc"
