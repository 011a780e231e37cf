// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears from the four windows, and what it reaches, with assistive
// technology switched on in the test process: each change of the value announced once, in the
// window's own words, after the repaint and before the cells report their flips; nothing when a
// window opens or while the user types; and the same whether the screen reader was there before
// the program or started after it. When it quits, the windows are as they were without one.

#include "forms/fabout.h"
#include "forms/flane.h"
#include "forms/fmain.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"
#include "platform/edit.h"
#include "platform/url_label.h"

#include "support/accessibility_recorder.h"
#include "support/input.h"
#include "support/modal.h"
#include "support/program.h"
#include "support/test_app.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <utility>

using namespace tavrel;
using test::AccessibilityRecorder;

namespace {

using Steps = std::function<void()>;

// Lets every event the steps posted run, the repaints and the reports at low priority included.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

QWidget* tool(QWidget* window, const char* name)
{
    auto* button = window->findChild<SpeedButton*>(name);
    if (!button)
        qFatal("no tool %s", name);
    return button;
}

void invoke(QObject* object, const QString& action)
{
    accessible(object)->actionInterface()->doAction(action);
}

// Types `keys` into the main window's decimal field over its whole text, as a user does.
void typeIntoDecimal(const char* keys)
{
    test::click(FMain->CEdDec);
    test::press(FMain, Qt::Key_A, Qt::ControlModifier);
    test::type(FMain, keys);
}

// Shows the byte editor on byte 0 through its button, runs `inside` while it is shown, and
// leaves it by "Закрыть" unless `inside` has closed it.
void inByteEditor(const Steps& inside)
{
    test::whileShown(*FByte, [&] {
        QTRY_COMPARE(QApplication::activeWindow(), FByte);
        inside();
        if (FByte->isVisible())
            test::click(FByte->BBClose);
    });
    test::click(FMain->Button2);
}

// The widgets Tab visits in `window`, in order, from the window itself round to it again.
QStringList tabOrder(QWidget* window)
{
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == window && w->isEnabled())
            names << w->objectName();
    }
    return names;
}

// Every control of `window` with its focus policy, for a comparison whole.
QStringList focusPolicies(QWidget* window)
{
    QStringList policies;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() == window)
            policies << w->objectName() + u'=' + QString::number(int(w->focusPolicy()));
    }
    return policies;
}

// The first text event told of an object whose name matches `objects`, or nothing.
QString textToldOf(const AccessibilityRecorder& recorder, const QString& objects)
{
    const QRegularExpression names(objects);
    for (const test::Heard& heard : recorder.events()) {
        if (names.match(heard.object).hasMatch() && heard.event.startsWith(u"Text"))
            return heard.line();
    }
    return {};
}

QList<Form*> lanes()
{
    return {FMain, FByte, FWord};
}

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void eachChangeHeardOnce_data();
    void eachChangeHeardOnce();
    void nothingHeardAsTheProgramStarts();
    void heardAfterTheRepaintAndBeforeTheFlips();
    void fieldsToldOnceAfterTheRepaint_data();
    void fieldsToldOnceAfterTheRepaint();
    void typingToldAsItHappens();
    void linkToldWithoutText();
    void startedAfterTheProgram_data();
    void startedAfterTheProgram();
    void keyboardReachComesWithTheScreenReader();
    void keyboardReachGoesWithTheScreenReader();
};

void TestScreenReader::eachChangeHeardOnce_data()
{
    QTest::addColumn<Steps>("before"); // what the user did before, heard or not
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<int>("flips");

    const auto row = [](const char* name, const Steps& before, const Steps& steps,
                        const QStringList& announced, int flips) {
        QTest::newRow(name) << before << steps << announced << flips;
    };
    const Steps nothing = [] {};
    row(
        "a tool", nothing, [] { test::click(test::toolBarButton(Tool::Set1)); },
        {"DEC 4294967295, HEX FFFFFFFF"}, 32);
    const auto clickCell5 = [] { test::click(FMain->Ed[5]); };
    row("a cell", nothing, clickCell5, {"DEC 32, HEX 00000020"}, 1);
    row(
        "a cell by its action", nothing,
        [] {
            invoke(FMain->Ed[31], QAccessibleActionInterface::toggleAction());
            QTRY_COMPARE(FMain->EdHex->text(), "80000000");
        },
        {"DEC 2147483648, HEX 80000000"}, 1);
    row(
        "a tool by its action", [] { FMain->CEdDec->setValue(1); },
        [] {
            invoke(test::toolBarButton(Tool::Shl), QAccessibleActionInterface::pressAction());
            QTRY_COMPARE(FMain->EdHex->text(), "00000002");
        },
        {"DEC 2, HEX 00000002"}, 2);
    row(
        "a rotation that carries a bit, heard once with its end",
        [] { FMain->CEdDec->setValue(1); }, [] { test::click(tool(FMain, "SpeedButton3")); },
        {"DEC 128, HEX 00000080"}, 2);
    row(
        "the same value again: nothing", [] { FMain->CEdDec->setValue(0); },
        [] { test::click(test::toolBarButton(Tool::Set0)); }, {}, 0);
    // The cells follow each key: 2, 25, 255.
    const auto type255 = [] { typeIntoDecimal("255"); };
    row("typing: the key echo says it", nothing, type255, {}, 1 + 4 + 5);
    // A paste is an edit of the field, as typing is: Orca speaks the text it inserts.
    row(
        "a paste: not announced, as typing is not", nothing,
        [] {
            QGuiApplication::clipboard()->setText(QStringLiteral("255"));
            test::click(FMain->CEdDec);
            test::press(FMain, Qt::Key_A, Qt::ControlModifier);
            test::press(FMain, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(FMain->EdHex->text(), "000000FF");
        },
        {}, 8);
    row(
        "typing, then the focus moves on: the field reads it", nothing,
        [] {
            typeIntoDecimal("255");
            test::press(FMain, Qt::Key_Tab);
            QTRY_VERIFY(FMain->EdHex->hasFocus());
        },
        {}, 1 + 4 + 5);
    row(
        "a dialog opens on its value", [] { FMain->CEdDec->setValue(0x12); },
        [] { inByteEditor([] {}); }, {}, 2);
    row(
        "an editor's tool and its write-back", nothing,
        [] {
            inByteEditor([] {
                test::click(FByte->toolButtons[1]);
                test::click(FByte->BBOk);
            });
        },
        {"DEC 255, HEX FF", "DEC 255, HEX 000000FF"}, 16);
}

// One announcement per change, in the window's own labels, decimal first; the cells that flipped
// report it, each once.
void TestScreenReader::eachChangeHeardOnce()
{
    QFETCH(Steps, before);
    QFETCH(Steps, steps);
    QFETCH(QStringList, announced);
    QFETCH(int, flips);

    AccessibilityRecorder recorder;
    recorder.switchOn();
    test::Program program;
    before();
    settle();
    recorder.clear();

    steps();
    settle();
    QCOMPARE(recorder.announcements(), announced);
    QCOMPARE(recorder.flips().size(), flips);
}

// The value each window opens on is not news, and no cell has flipped.
void TestScreenReader::nothingHeardAsTheProgramStarts()
{
    AccessibilityRecorder recorder;
    recorder.switchOn();
    test::Program program;
    settle();
    QCOMPARE(recorder.announcements(), QStringList());
    QCOMPARE(recorder.flips(), QStringList());
}

// The user sees the new value before the screen reader's bus is busy, and hears the value
// before the flips of the cells that make it up.
void TestScreenReader::heardAfterTheRepaintAndBeforeTheFlips()
{
    AccessibilityRecorder recorder;
    recorder.switchOn();
    test::Program program;
    settle();
    recorder.watchRepaints(*FMain);
    recorder.clear();

    test::click(test::toolBarButton(Tool::Set1));
    settle();
    const qsizetype repaint = recorder.indexOf("Repaint", "FMain");
    const qsizetype announcement = recorder.indexOf(AccessibilityRecorder::announced());
    const qsizetype firstFlip = recorder.indexOf("StateChanged");
    QVERIFY2(repaint >= 0 && announcement >= 0 && firstFlip >= 0,
             qPrintable(recorder.lines().join(u'\n')));
    QVERIFY2(repaint < announcement, qPrintable(recorder.lines().join(u'\n')));
    for (qsizetype i = 0; i < announcement; ++i)
        QVERIFY2(recorder.events()[i].event != "StateChanged",
                 qPrintable(recorder.events()[i].line()));
    QCOMPARE(recorder.flips().size(), 32);
    // A check box has no text: nothing is told of the digit its line edit shows.
    QCOMPARE(textToldOf(recorder, QStringLiteral("^Ed\\d+$")), QString());
}

void TestScreenReader::fieldsToldOnceAfterTheRepaint_data()
{
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("hex");

    const auto row = [](const char* name, const Steps& before, const Steps& steps,
                        const QString& decimal, const QString& hex) {
        QTest::newRow(name) << before << steps << decimal << hex;
    };
    const Steps nothing = [] {};
    row(
        "a tool clicked while the decimal field has the keys", nothing,
        [] { test::click(test::toolBarButton(Tool::Set1)); }, "4294967295", "FFFFFFFF");
    row(
        "a rotation that carries a bit", [] { FMain->CEdDec->setValue(1); },
        [] { test::click(tool(FMain, "SpeedButton3")); }, "128", "00000080");
    const auto clickCell9 = [] { test::click(FMain->Ed[9]); };
    row("a cell", nothing, clickCell9, "512", "00000200");
}

// The program's own writes into the value fields are told after the repaint and the
// announcement, each field's once with the text it ends on, and without the caret the write moved:
// after a click a screen reader reads a focused field's line again for a moved caret, and the value
// would be heard twice.
void TestScreenReader::fieldsToldOnceAfterTheRepaint()
{
    QFETCH(Steps, before);
    QFETCH(Steps, steps);
    QFETCH(QString, decimal);
    QFETCH(QString, hex);
    AccessibilityRecorder recorder;
    recorder.switchOn();
    test::Program program;
    before();
    settle();
    recorder.watchRepaints(*FMain);
    QVERIFY(FMain->CEdDec->hasFocus());
    recorder.clear();

    steps();
    settle();
    const QString all = recorder.lines().join(u'\n');
    const qsizetype repaint = recorder.indexOf("Repaint", "FMain");
    const qsizetype announcement = recorder.indexOf(AccessibilityRecorder::announced());
    QVERIFY2(repaint >= 0 && announcement > repaint, qPrintable(all));
    for (const auto& [field, text] :
         {std::pair<QString, QString>{"CEdDec", decimal}, {"EdHex", hex}}) {
        QStringList told;
        for (qsizetype i = 0; i < recorder.events().size(); ++i) {
            const test::Heard& heard = recorder.events()[i];
            if (heard.object != field)
                continue;
            // A click elsewhere takes the focus, and the selection with it: that is the user's.
            // A selection the write took away is told before the text that replaced it.
            if (heard.event == "TextSelectionChanged") {
                QVERIFY2(i < repaint || told.isEmpty(), qPrintable(all));
                continue;
            }
            QVERIFY2(i > announcement, qPrintable(all));
            told << heard.event + u' ' + heard.text;
        }
        QCOMPARE(told, QStringList{QStringLiteral("TextUpdated ") + text});
    }
}

// What the user types is told as it is typed, caret and all: the key echo goes by it.
void TestScreenReader::typingToldAsItHappens()
{
    AccessibilityRecorder recorder;
    recorder.switchOn();
    test::Program program;
    settle();
    recorder.watchRepaints(*FMain);
    test::click(FMain->CEdDec);
    test::press(FMain, Qt::Key_End);
    recorder.clear();

    test::press(FMain, '5');
    const qsizetype inserted = recorder.indexOf("TextInserted", "CEdDec");
    const qsizetype repaint = recorder.indexOf("Repaint", "FMain");
    QVERIFY2(inserted >= 0 && repaint > inserted, qPrintable(recorder.lines().join(u'\n')));
    QCOMPARE(recorder.events()[inserted].text, "5");
    const qsizetype caret = recorder.indexOf("TextCaretMoved", "CEdDec");
    QVERIFY(caret > inserted && caret < repaint);
}

// The About box's link takes the focus as the box opens, and Tab goes on to the e-mail address.
// A link has no text for assistive technology, so nothing may be told of one.
void TestScreenReader::linkToldWithoutText()
{
    AccessibilityRecorder recorder;
    recorder.switchOn();
    test::Program program;
    settle();
    recorder.clear();

    bool focused = false;
    test::whileShown(*FAbout, [&] {
        QTRY_VERIFY(FAbout->acURLLabel1->hasFocus());
        test::press(FAbout, Qt::Key_Tab);
        QTRY_VERIFY(FAbout->Edit1->hasFocus());
        settle();
        focused = true;
    });
    test::click(FMain->SBAbout);
    QVERIFY(focused);
    const qsizetype link = recorder.indexOf("Focus", "acURLLabel1");
    QVERIFY2(link >= 0 && recorder.indexOf("Focus", "Edit1") > link,
             qPrintable(recorder.lines().join(u'\n')));
    QCOMPARE(textToldOf(recorder, QStringLiteral("^acURLLabel1$")), QString());
}

void TestScreenReader::startedAfterTheProgram_data()
{
    QTest::addColumn<Steps>("before"); // without a screen reader
    QTest::addColumn<Steps>("steps");  // with one
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QStringList>("flipped");

    const auto row = [](const char* name, const Steps& before, const Steps& steps,
                        const QStringList& announced, const QStringList& flipped) {
        QTest::newRow(name) << before << steps << announced << flipped;
    };
    row(
        "a tool, after the value was typed", [] { typeIntoDecimal("255"); },
        [] { test::click(test::toolBarButton(Tool::Set0)); }, {"DEC 0, HEX 00000000"},
        {"Ed0", "Ed1", "Ed2", "Ed3", "Ed4", "Ed5", "Ed6", "Ed7"});
    row(
        "a cell flipped back", [] { test::click(FMain->Ed[0]); }, [] { test::click(FMain->Ed[0]); },
        {"DEC 0, HEX 00000000"}, {"Ed0"});
    row(
        "the first change", [] {}, [] { test::click(FMain->Ed[3]); }, {"DEC 8, HEX 00000008"},
        {"Ed3"});
}

// A screen reader started while the program runs hears from the first change after it, as one
// that was there first would.
void TestScreenReader::startedAfterTheProgram()
{
    QFETCH(Steps, before);
    QFETCH(Steps, steps);
    QFETCH(QStringList, announced);
    QFETCH(QStringList, flipped);

    AccessibilityRecorder recorder;
    test::Program program;
    before();
    settle();
    QVERIFY2(recorder.events().isEmpty(), qPrintable(recorder.lines().join(u'\n')));

    recorder.switchOn();
    settle();
    recorder.clear();
    steps();
    settle();
    QCOMPARE(recorder.announcements(), announced);
    QCOMPARE(recorder.flips(), flipped);
}

// Started while a dialog is open, the screen reader reaches the controls of every window on
// screen: the cells and tools take the keyboard focus in screen order, and Space clicks a cell.
void TestScreenReader::keyboardReachComesWithTheScreenReader()
{
    AccessibilityRecorder recorder;
    test::Program program;
    QVERIFY(!(FMain->Ed[0]->focusPolicy() & Qt::TabFocus));

    bool inside = false;
    inByteEditor([&] {
        inside = true;
        QVERIFY(!(FByte->Ed[0]->focusPolicy() & Qt::TabFocus));
        recorder.switchOn();
        for (Form* window : {static_cast<Form*>(FMain), static_cast<Form*>(FByte)}) {
            const QStringList order = tabOrder(window);
            QVERIFY2(order.contains("Ed0") && order.contains("SBSetByte0_1"),
                     qPrintable(window->objectName() + QStringLiteral(": ") + order.join(u' ')));
        }
        // Top to bottom, left to right: the byte editor's bit 7 stands left of its bit 0.
        const QStringList order = tabOrder(FByte);
        QVERIFY(order.indexOf("Ed7") < order.indexOf("Ed0"));

        FByte->Ed[0]->setFocus();
        test::press(FByte, Qt::Key_Space);
        QCOMPARE(FByte->EdHex->text(), "01");
    });
    QVERIFY(inside);
    // A window shown later is reached as it opens.
    QVERIFY(!(FWord->Ed[0]->focusPolicy() & Qt::TabFocus));
}

// Once the screen reader quits, every window is as it was without one: cells and tools for the
// mouse only, the tab order as it was, and Space on a cell clicks nothing.
void TestScreenReader::keyboardReachGoesWithTheScreenReader()
{
    AccessibilityRecorder recorder;
    test::Program program;
    QMap<Form*, QStringList> orders;
    QMap<Form*, QStringList> policies;
    for (Form* window : lanes()) {
        orders[window] = tabOrder(window);
        policies[window] = focusPolicies(window);
    }

    recorder.switchOn();
    inByteEditor([] {}); // reached as it opens
    QVERIFY(FByte->Ed[0]->focusPolicy() & Qt::TabFocus);
    QVERIFY(test::toolBarButton(Tool::Set1)->focusPolicy() & Qt::TabFocus);

    recorder.switchOff();
    for (Form* window : lanes()) {
        QCOMPARE(tabOrder(window), orders[window]);
        QCOMPARE(focusPolicies(window), policies[window]);
    }
    FMain->Ed[0]->setFocus();
    test::press(FMain, Qt::Key_Space);
    QCOMPARE(FMain->EdHex->text(), "00000000");

    // And back again with the next screen reader.
    recorder.switchOn();
    QVERIFY(FMain->Ed[0]->focusPolicy() & Qt::TabFocus);
}

TAVREL_TEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"
