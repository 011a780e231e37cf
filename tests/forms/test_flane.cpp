// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The byte and word editors inside the whole program, driven by real clicks and keys: how they
// look, what each showing loads, what "Ввести" writes back, and what their own tools change.

#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "forms/tools.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "platform/hints.h"
#include "support/program.h"
#include "support/test_app.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <array>
#include <cstddef>
#include <functional>

using namespace tavrel;
using tavrel::test::Program;

namespace {

const QColor white{255, 255, 255};
const QColor paleGreen{192, 220, 192};
const QColor mint{208, 255, 208};
const QColor red{255, 0, 0};
const QColor green{0, 128, 0};

TFLaneEditor* dialogNamed(const QString& name)
{
    if (name == "FByte")
        return FByte;
    if (name == "FWord")
        return FWord;
    qFatal("no dialog %s", qPrintable(name));
}

template <typename T = QWidget> T* control(const QWidget* window, const QString& name)
{
    return window->findChild<T*>(name, Qt::FindDirectChildrenOnly);
}

QString hexText(quint32 value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, '0');
}

QString bitText(quint32 value, int digits)
{
    return QString::number(value, 2).rightJustified(digits, '0');
}

// The dialog's cells read from the most significant one at the left.
QString cellsOf(const TFLaneEditor& dialog)
{
    QString bits;
    for (int i = dialog.cellCount() - 1; i >= 0; --i)
        bits += dialog.Ed[i]->text();
    return bits;
}

void verifyDialogShows(TFLaneEditor& dialog, quint32 value)
{
    const int bits = dialog.cellCount();
    QCOMPARE(dialog.Register.Dword, value);
    QCOMPARE(dialog.CEdDec->value(), double(value));
    QCOMPARE(dialog.EdHex->text(), hexText(value, bits / 4));
    QCOMPARE(cellsOf(dialog), bitText(value, bits));
}

void verifyMainShows(quint32 value)
{
    QCOMPARE(FMain->Register.Dword, value);
    QCOMPARE(FMain->CEdDec->text(), QString::number(value));
    QCOMPARE(FMain->EdHex->text(), hexText(value, 8));
    QString bits;
    for (int i = 31; i >= 0; --i)
        bits += FMain->Ed[i]->text();
    QCOMPARE(bits, bitText(value, 32));
}

void click(QWidget* widget)
{
    QVERIFY2(widget, "no such control");
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Clicks the main window's button `opener` and runs `inside` while the dialog it opens is shown.
// A dialog that `inside` leaves open is closed afterwards, so a failed check cannot hang the run.
// Returns whether `inside` ran at all.
[[nodiscard]] bool openAndRun(Form& dialog, const QString& opener,
                              const std::function<void()>& inside)
{
    bool ran = false;
    test::whileShown(dialog, [&] {
        ran = true;
        // The window system hands the dialog the keyboard when it gets round to it.
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        inside();
        if (dialog.modalResult() == Form::mrNone)
            dialog.closeForm();
    });
    QTest::mouseClick(control(FMain, opener), Qt::LeftButton);
    return ran;
}

// Replaces the field's whole text by typing, as a user does after selecting all.
void typeInto(CalcEdit* field, const QString& text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

class TestFLane : public QObject {
    Q_OBJECT

private slots:
    void init();

    void layout_data();
    void layout();
    void colours_data();
    void colours();
    void window_data();
    void window();
    void beforeSetup_data();
    void beforeSetup();
    void hints_data();
    void hints();

    void opensOnLane_data();
    void opensOnLane();
    void okWritesOnlyLane_data();
    void okWritesOnlyLane();
    void closeWritesNothing_data();
    void closeWritesNothing();
    void equalLaneRaisesNoChange();
    void typedBeyondRangeIsClamped();
    void enterAndEscapeKeepDialogOpen_data();
    void enterAndEscapeKeepDialogOpen();
    void toolsChangeDialogValueOnly_data();
    void toolsChangeDialogValueOnly();
    void tabOrder();

    void centredFirstThenWhereLeft_data();
    void centredFirstThenWhereLeft();
    void focusReturnsWhereItWas_data();
    void focusReturnsWhereItWas();
};

void TestFLane::init()
{
    QGuiApplication::clipboard()->setText("untouched");
}

void TestFLane::layout_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize"); // 0 for the glyph buttons, whose font never shows
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");

    const struct {
        const char* dialog;
        int hexWidth;
        const char* hexText;
        int cellTop;
        QList<int> cellLefts; // most significant cell first
        int toolTop;
        std::array<int, toolCount> toolLefts; // in the order of Tool
        QPoint ok;
        QPoint close;
    } dialogs[] = {
        {"FByte",
         49,
         "00",
         63,
         {7, 25, 42, 59, 84, 102, 119, 136},
         105,
         {5, 37, 69, 100, 131, 163, 195, 227},
         {8, 144},
         {88, 144}},
        {"FWord",
         73,
         "0000",
         71,
         {13, 30, 47, 64, 90, 107, 125, 142, 175, 192, 209, 226, 253, 270, 287, 304},
         113,
         {13, 45, 77, 108, 140, 172, 204, 236},
         {13, 152},
         {93, 152}},
    };
    for (const auto& d : dialogs) {
        const auto row = [&d](const QString& name, const char* className, const QRect& geometry,
                              int pixelSize, bool bold, const QString& text) {
            QTest::addRow("%s %s", d.dialog, qPrintable(name))
                << QString(d.dialog) << name << QString(className) << geometry << pixelSize << bold
                << text;
        };
        row("Label1", "QLabel", {8, 24, 49, 24}, 19, true, "DEC:");
        row("CEdDec", "tavrel::CalcEdit", {64, 16, 89, 32}, 19, false, "0");
        row("Label2", "QLabel", {192, 24, 51, 24}, 19, true, "HEX:");
        row("EdHex", "tavrel::Edit", {248, 16, d.hexWidth, 32}, 19, true, d.hexText);
        const auto cells = d.cellLefts.size();
        for (qsizetype i = 0; i < cells; ++i) {
            row(QStringLiteral("Ed%1").arg(cells - 1 - i), "tavrel::Edit",
                {d.cellLefts[i], d.cellTop, 18, 32}, 19, true, "0");
        }
        row("BBOk", "tavrel::PushButton", {d.ok, QSize(75, 25)}, 11, false, "Ввести");
        row("BBClose", "tavrel::PushButton", {d.close, QSize(75, 25)}, 11, false, "Закрыть");
        for (std::size_t i = 0; i < names::editorTools.size(); ++i) {
            // The two setting tools show "0" and "1"; the others glyphs.
            const auto tool = static_cast<Tool>(i);
            const bool caption = tool == Tool::Set0 || tool == Tool::Set1;
            row(names::editorTools.at(i), "tavrel::SpeedButton",
                {d.toolLefts.at(i), d.toolTop, 32, 22}, caption ? 11 : 0, caption,
                caption ? QString::number(tool == Tool::Set1) : QString());
        }
    }
}

void TestFLane::layout()
{
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QString, text);

    Program program;
    const TFLaneEditor* window = dialogNamed(dialog);
    const auto found = window->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QCOMPARE(found.size(), 1);
    const QWidget* widget = found.front();
    QCOMPARE(QString(widget->metaObject()->className()), className);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(!widget->isHidden());
    if (pixelSize) {
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        QCOMPARE(widget->font().bold(), bold);
    }
    QCOMPARE(widget->property("text").toString(), text);
}

void TestFLane::colours_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");

    const QColor infoBk = QApplication::palette().color(QPalette::ToolTipBase);
    for (const char* dialog : {"FByte", "FWord"}) {
        const auto row = [dialog](const QString& name, QPalette::ColorRole role,
                                  const QColor& colour) {
            QTest::addRow("%s %s", dialog, qPrintable(name))
                << QString(dialog) << name << int(role) << colour;
        };
        row("CEdDec", QPalette::Base, paleGreen);
        row("EdHex", QPalette::Base, infoBk);
        for (int bit = 0; bit < 8; ++bit)
            row(QStringLiteral("Ed%1").arg(bit), QPalette::Base, infoBk);
        if (QLatin1String(dialog) == "FWord") {
            for (int bit = 8; bit < 16; ++bit)
                row(QStringLiteral("Ed%1").arg(bit), QPalette::Base, mint);
        }
        row("SBSetByte0_0", QPalette::ButtonText, red);
        row("SBSetByte0_1", QPalette::ButtonText, green);
    }
}

void TestFLane::colours()
{
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);

    Program program;
    const QWidget* widget = control(dialogNamed(dialog), name);
    QVERIFY(widget);
    QCOMPARE(widget->palette().color(QPalette::ColorRole(role)), colour);
}

void TestFLane::window_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<int>("hexLength");
    QTest::addColumn<int>("cells");
    QTest::addColumn<double>("maxValue");

    QTest::newRow("FByte") << "FByte" << QSize(321, 175) << 2 << 8 << 255.0;
    QTest::newRow("FWord") << "FWord" << QSize(355, 182) << 4 << 16 << 65535.0;
}

// The window as loaded, once the main window's set-up has bound it: the loaded caption until
// the first showing, a fixed white client area, and a register of zero.
void TestFLane::window()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, clientSize);
    QFETCH(int, hexLength);
    QFETCH(int, cells);
    QFETCH(double, maxValue);

    Program program;
    TFLaneEditor* window = dialogNamed(dialog);
    QCOMPARE(window->objectName(), dialog);
    QCOMPARE(window->caption(), dialog);
    QCOMPARE(window->windowTitle(), dialog);
    QCOMPARE(window->size(), clientSize);
    QCOMPARE(window->minimumSize(), clientSize);
    QCOMPARE(window->maximumSize(), clientSize);
    QVERIFY(window->isWindow());
    QVERIFY(window->isHidden());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->autoFillBackground());
    QCOMPARE(window->palette().color(window->backgroundRole()), white);
    QCOMPARE(window->font().pixelSize(), 11);

    QCOMPARE(window->EdHex->maxLength(), hexLength);
    QVERIFY(window->EdHex->isReadOnly());
    QCOMPARE(window->cellCount(), cells);
    QCOMPARE(window->Register.Count, cells);
    QCOMPARE(window->Register.Bytes, cells / 8);
    QCOMPARE(window->CEdDec->maxValue(), maxValue);
    verifyDialogShows(*window, 0);
    for (int bit = 0; bit < cells; ++bit) {
        const Edit* cell = window->Ed[bit];
        QVERIFY(cell->isReadOnly());
        QCOMPARE(cell->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!(cell->focusPolicy() & Qt::TabFocus));
    }
}

void TestFLane::beforeSetup_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("hexText");

    const auto row = [](const char* name, const QString& dialog, const QString& hexText) {
        QTest::newRow(name) << dialog << hexText;
    };
    row("FByte", "FByte", "AA");
    row("FWord", "FWord", "AAAA");
}

// Until the main window's set-up binds them, the editors show what they were loaded with.
void TestFLane::beforeSetup()
{
    QFETCH(QString, dialog);
    QFETCH(QString, hexText);

    TFByte byte;
    TFWord word;
    const TFLaneEditor& window = dialog == "FByte" ? static_cast<TFLaneEditor&>(byte) : word;
    QCOMPARE(window.caption(), dialog);
    QCOMPARE(window.EdHex->text(), hexText);
    QCOMPARE(window.CEdDec->text(), QString());
    QCOMPARE(window.Register.Count, 0);
    QCOMPARE(cellsOf(window), QString(window.cellCount(), '0'));
}

void TestFLane::hints_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("hint");

    // In the order of Tool; the swap's hint is each editor's own.
    const auto shared = std::to_array<QString>(
        {"Установить всё в 0", "Установить всё в 1", QString(),
         "Копипровать в память двоичное число", "Циклический сдвиг на один бит влево",
         "Циклический сдвиг на один бит вправо", "Логический сдвиг на один бит влево",
         "Логический сдвиг на один бит вправо"});
    static_assert(shared.size() == toolCount);
    const struct {
        const char* opener;
        const char* dialog;
        QString swapHint;
    } dialogs[] = {{"Button2", "FByte", "Обменять тетрады байта местами"},
                   {"Button6", "FWord", "Обменять байты слова местами"}};
    for (const auto& d : dialogs) {
        for (std::size_t i = 0; i < names::editorTools.size(); ++i) {
            QTest::addRow("%s %s", d.dialog, names::editorTools.at(i))
                << QString(d.opener) << QString(names::editorTools.at(i))
                << (static_cast<Tool>(i) == Tool::Swap ? d.swapHint : shared.at(i));
        }
    }
}

// Every tool of the editors shows its hint, the copy button included (unlike the main window's).
void TestFLane::hints()
{
    QFETCH(QString, opener);
    QFETCH(QString, tool);
    QFETCH(QString, hint);

    Program program;
    Form* dialog = opener == "Button2" ? static_cast<Form*>(FByte) : FWord;
    QVERIFY(openAndRun(*dialog, opener, [&] {
        QWidget* button = control(dialog, tool);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), hint);
        QVERIFY(hintInEffect(*button));
        const QPoint centre = button->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, button->mapToGlobal(centre));
        QApplication::sendEvent(button, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();
    }));
}

void TestFLane::opensOnLane_data()
{
    QTest::addColumn<quint32>("mainValue");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("lane");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("cells");

    const auto row = [](const char* name, quint32 mainValue, const QString& opener,
                        const QString& dialog, int lane, const QString& caption, quint32 value,
                        const QString& hex, const QString& cells) {
        QTest::newRow(name) << mainValue << opener << dialog << lane << caption << value << hex
                            << cells;
    };
    const quint32 mixed = 305419896; // hexadecimal 12345678
    row("Button2 on 12345678", mixed, "Button2", "FByte", 0, "Байт 0", 120u, "78", "01111000");
    row("Button3 on 12345678", mixed, "Button3", "FByte", 1, "Байт 1", 86u, "56", "01010110");
    row("Button4 on 12345678", mixed, "Button4", "FByte", 2, "Байт 2", 52u, "34", "00110100");
    row("Button5 on 12345678", mixed, "Button5", "FByte", 3, "Байт 3", 18u, "12", "00010010");
    row("Button6 on 12345678", mixed, "Button6", "FWord", 0, "Слово 0", 22136u, "5678",
        "0101011001111000");
    row("Button7 on 12345678", mixed, "Button7", "FWord", 1, "Слово 1", 4660u, "1234",
        "0001001000110100");
    // The lanes are read as unsigned numbers.
    row("Button5 on FFFFFFFF", 4294967295u, "Button5", "FByte", 3, "Байт 3", 255u, "FF",
        "11111111");
    row("Button6 on FFFFFFFF", 4294967295u, "Button6", "FWord", 0, "Слово 0", 65535u, "FFFF",
        "1111111111111111");
}

void TestFLane::opensOnLane()
{
    QFETCH(quint32, mainValue);
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(int, lane);
    QFETCH(QString, caption);
    QFETCH(quint32, value);
    QFETCH(QString, hex);
    QFETCH(QString, cells);

    Program program;
    FMain->CEdDec->setValue(mainValue);
    TFLaneEditor* window = dialogNamed(dialog);
    QVERIFY(openAndRun(*window, opener, [&] {
        QCOMPARE(window->tag(), lane);
        QCOMPARE(window->caption(), caption);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->CEdDec->value(), double(value));
        QCOMPARE(window->CEdDec->text(), QString::number(value));
        QCOMPARE(window->EdHex->text(), hex);
        QCOMPARE(cellsOf(*window), cells);
        QCOMPARE(window->Register.Dword, value);
        click(window->BBClose);
    }));
    QVERIFY(!window->isVisible());
    verifyMainShows(mainValue);
}

void TestFLane::okWritesOnlyLane_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<quint32>("mainValue");
    QTest::addColumn<QString>("clicked"); // a control of the dialog to click first, if any
    QTest::addColumn<QString>("typed");   // then text to type into its field, if any
    QTest::addColumn<quint32>("written");

    const auto row = [](const char* name, const QString& opener, quint32 mainValue,
                        const QString& clicked, const QString& typed, quint32 written) {
        QTest::newRow(name) << opener << mainValue << clicked << typed << written;
    };
    row("Button2 SBSetByte0_1 on 0", "Button2", 0u, "SBSetByte0_1", "", 255u);
    row("Button3 typed 999 on 0", "Button3", 0u, "", "999", 0x0000FF00u);
    row("Button4 typed 171 on 12345678", "Button4", 0x12345678u, "", "171", 0x12AB5678u);
    row("Button5 Ed0 on 12345678", "Button5", 0x12345678u, "Ed0", "", 0x13345678u);
    row("Button6 SBSetByte0_0 on 12345678", "Button6", 0x12345678u, "SBSetByte0_0", "",
        0x12340000u);
    row("Button7 SBChgHalfByte0 on 12345678", "Button7", 0x12345678u, "SBChgHalfByte0", "",
        0x34125678u);
    row("Button7 typed 65535 on 12345678", "Button7", 0x12345678u, "", "65535", 0xFFFF5678u);
    row("Button7 typed 0 on FFFFFFFF", "Button7", 0xFFFFFFFFu, "", "0", 0x0000FFFFu);
}

// "Ввести" writes the dialog's number into its lane of the main value, which the main window
// shows before the dialog goes away; until then the main value stays as it was.
void TestFLane::okWritesOnlyLane()
{
    QFETCH(QString, opener);
    QFETCH(quint32, mainValue);
    QFETCH(QString, clicked);
    QFETCH(QString, typed);
    QFETCH(quint32, written);

    Program program;
    FMain->CEdDec->setValue(mainValue);
    TFLaneEditor* window = opener == "Button6" || opener == "Button7"
                               ? static_cast<TFLaneEditor*>(FWord)
                               : static_cast<TFLaneEditor*>(FByte);
    QVERIFY(openAndRun(*window, opener, [&] {
        if (!clicked.isEmpty())
            click(control(window, clicked));
        if (!typed.isEmpty())
            typeInto(window->CEdDec, typed);
        verifyMainShows(mainValue);
        click(window->BBOk);
        QVERIFY(window->isVisible());
        verifyMainShows(written);
    }));
    QVERIFY(!window->isVisible());
    verifyMainShows(written);
}

void TestFLane::closeWritesNothing_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("titleBar");
    QTest::addColumn<quint32>("lane");

    QTest::newRow("Button5 BBClose") << "Button5" << false << 18u;
    QTest::newRow("Button5 title bar") << "Button5" << true << 18u;
    QTest::newRow("Button7 BBClose") << "Button7" << false << 4660u;
    QTest::newRow("Button7 title bar") << "Button7" << true << 4660u;
}

// An edit that is closed away never reaches the main value, and the next showing loads the
// lane afresh.
void TestFLane::closeWritesNothing()
{
    QFETCH(QString, opener);
    QFETCH(bool, titleBar);
    QFETCH(quint32, lane);

    Program program;
    const quint32 mainValue = 0x12345678;
    FMain->CEdDec->setValue(mainValue);
    TFLaneEditor* window =
        opener == "Button7" ? static_cast<TFLaneEditor*>(FWord) : static_cast<TFLaneEditor*>(FByte);
    const quint32 allOnes = (1u << window->cellCount()) - 1;
    QVERIFY(openAndRun(*window, opener, [&] {
        click(window->toolButtons[1]);
        verifyDialogShows(*window, allOnes);
        if (titleBar)
            window->close();
        else
            click(window->BBClose);
        QCOMPARE(window->modalResult(), int(Form::mrCancel));
    }));
    QVERIFY(!window->isVisible());
    verifyMainShows(mainValue);

    QVERIFY(openAndRun(*window, opener, [&] {
        verifyDialogShows(*window, lane);
        click(window->BBClose);
    }));
    verifyMainShows(mainValue);
}

// Loading a lane that equals what the field already holds changes no text, so no change event.
void TestFLane::equalLaneRaisesNoChange()
{
    Program program;
    FMain->CEdDec->setValue(0x12345600);
    QSignalSpy changes(FByte->CEdDec, &CalcEdit::changed);

    const auto showing = [&](const QString& opener, quint32 lane, int expectedChanges) {
        changes.clear();
        QVERIFY(openAndRun(*FByte, opener, [&] {
            QCOMPARE(changes.size(), expectedChanges);
            verifyDialogShows(*FByte, lane);
            click(FByte->BBClose);
        }));
    };
    showing("Button2", 0, 0);
    showing("Button5", 18, 1);
    showing("Button5", 18, 0);
    showing("Button2", 0, 1);
}

// The byte editor's field takes 999 as 255 at once, shows 255 once the focus leaves it, and
// "Ввести" writes 255.
void TestFLane::typedBeyondRangeIsClamped()
{
    Program program;
    QVERIFY(openAndRun(*FByte, "Button2", [&] {
        typeInto(FByte->CEdDec, "999");
        QCOMPARE(FByte->CEdDec->text(), "999");
        QCOMPARE(FByte->CEdDec->value(), 255.0);
        QCOMPARE(FByte->EdHex->text(), "FF");
        QCOMPARE(cellsOf(*FByte), "11111111");

        QSignalSpy changes(FByte->CEdDec, &CalcEdit::changed);
        QTest::keyClick(FByte->CEdDec, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), FByte->EdHex);
        QCOMPARE(FByte->CEdDec->text(), "255");
        QCOMPARE(changes.size(), 0);

        click(FByte->BBOk);
    }));
    verifyMainShows(255);
}

void TestFLane::enterAndEscapeKeepDialogOpen_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clamped");

    const auto row = [](const char* name, const QString& opener, const QString& typed,
                        const QString& clamped) {
        QTest::newRow(name) << opener << typed << clamped;
    };
    row("Button2", "Button2", "999", "255");
    row("Button6", "Button6", "99999", "65535");
}

// Neither button is a default or a cancel button: Enter presses nothing and Esc in the field
// only rewrites its text; the dialog stays open and the main value unchanged.
void TestFLane::enterAndEscapeKeepDialogOpen()
{
    QFETCH(QString, opener);
    QFETCH(QString, typed);
    QFETCH(QString, clamped);

    Program program;
    const quint32 mainValue = 0x12345678;
    FMain->CEdDec->setValue(mainValue);
    TFLaneEditor* window =
        opener == "Button6" ? static_cast<TFLaneEditor*>(FWord) : static_cast<TFLaneEditor*>(FByte);
    QVERIFY(openAndRun(*window, opener, [&] {
        typeInto(window->CEdDec, typed);
        QTest::keyClick(window->CEdDec, Qt::Key_Return);
        QTest::keyClick(window->CEdDec, Qt::Key_Enter);
        QCOMPARE(window->CEdDec->text(), typed);
        QTest::keyClick(window->CEdDec, Qt::Key_Escape);
        QCOMPARE(window->CEdDec->text(), clamped);
        QTest::keyClick(window->EdHex, Qt::Key_Escape);
        QTest::keyClick(window->Ed[0], Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
        QCOMPARE(window->modalResult(), int(Form::mrNone));
        verifyMainShows(mainValue);
        click(window->BBClose);
    }));
    verifyMainShows(mainValue);
}

void TestFLane::toolsChangeDialogValueOnly_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<quint32>("mainValue");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("clipboard");

    // The byte editor on lane 2 and the word editor on lane 1. Their bits read alike both ways in
    // 81 and 8001 (hexadecimal), so the others are there for a tool that turns them round.
    QMap<QString, QSet<QString>> toolsOn; // the tools clicked, by editor and value
    const auto byteRow = [&toolsOn](quint32 lane, const char* clicked, quint32 value,
                                    const QString& clipboard) {
        const QString on = "FByte " + hexText(lane, 2);
        QTest::addRow("%s %s", qPrintable(on), clicked)
            << "Button4" << (0x12000034u | lane << 16) << QString(clicked) << value << clipboard;
        toolsOn[on] << QString(clicked);
    };
    const auto wordRow = [&toolsOn](quint32 lane, const char* clicked, quint32 value,
                                    const QString& clipboard) {
        const QString on = "FWord " + hexText(lane, 4);
        QTest::addRow("%s %s", qPrintable(on), clicked)
            << "Button7" << (lane << 16 | 0x1234u) << QString(clicked) << value << clipboard;
        toolsOn[on] << QString(clicked);
    };
    byteRow(0x81, "SBSetByte0_0", 0x00, "untouched");
    byteRow(0x81, "SBSetByte0_1", 0xFF, "untouched");
    byteRow(0x81, "SBChgHalfByte0", 0x18, "untouched");
    byteRow(0x81, "SBCopyMemB3", 0x81, "10000001 ");
    byteRow(0x81, "SBRotl0", 0x03, "untouched");
    byteRow(0x81, "SpeedButton3", 0xC0, "untouched");
    byteRow(0x81, "SBShl0", 0x02, "untouched");
    byteRow(0x81, "SBShr0", 0x40, "untouched");
    byteRow(0x81, "Ed7", 0x01, "untouched");
    byteRow(0x81, "Ed0", 0x80, "untouched");

    byteRow(0x01, "SBSetByte0_0", 0x00, "untouched");
    byteRow(0x01, "SBSetByte0_1", 0xFF, "untouched");
    byteRow(0x01, "SBChgHalfByte0", 0x10, "untouched");
    byteRow(0x01, "SBCopyMemB3", 0x01, "00000001 ");
    byteRow(0x01, "SBRotl0", 0x02, "untouched");
    byteRow(0x01, "SpeedButton3", 0x80, "untouched");
    byteRow(0x01, "SBShl0", 0x02, "untouched");
    byteRow(0x01, "SBShr0", 0x00, "untouched");

    byteRow(0x34, "SBSetByte0_0", 0x00, "untouched");
    byteRow(0x34, "SBSetByte0_1", 0xFF, "untouched");
    byteRow(0x34, "SBChgHalfByte0", 0x43, "untouched");
    byteRow(0x34, "SBCopyMemB3", 0x34, "00110100 ");
    byteRow(0x34, "SBRotl0", 0x68, "untouched");
    byteRow(0x34, "SpeedButton3", 0x1A, "untouched");
    byteRow(0x34, "SBShl0", 0x68, "untouched");
    byteRow(0x34, "SBShr0", 0x1A, "untouched");

    wordRow(0x8001, "SBSetByte0_0", 0x0000, "untouched");
    wordRow(0x8001, "SBSetByte0_1", 0xFFFF, "untouched");
    wordRow(0x8001, "SBChgHalfByte0", 0x0180, "untouched");
    wordRow(0x8001, "SBCopyMemB3", 0x8001, "10000000 00000001 ");
    wordRow(0x8001, "SBRotl0", 0x0003, "untouched");
    wordRow(0x8001, "SpeedButton3", 0xC000, "untouched");
    wordRow(0x8001, "SBShl0", 0x0002, "untouched");
    wordRow(0x8001, "SBShr0", 0x4000, "untouched");
    wordRow(0x8001, "Ed15", 0x0001, "untouched");
    wordRow(0x8001, "Ed8", 0x8101, "untouched");
    wordRow(0x8001, "Ed0", 0x8000, "untouched");

    wordRow(0x8000, "SBSetByte0_0", 0x0000, "untouched");
    wordRow(0x8000, "SBSetByte0_1", 0xFFFF, "untouched");
    wordRow(0x8000, "SBChgHalfByte0", 0x0080, "untouched");
    wordRow(0x8000, "SBCopyMemB3", 0x8000, "10000000 00000000 ");
    wordRow(0x8000, "SBRotl0", 0x0001, "untouched");
    wordRow(0x8000, "SpeedButton3", 0x4000, "untouched");
    wordRow(0x8000, "SBShl0", 0x0000, "untouched");
    wordRow(0x8000, "SBShr0", 0x4000, "untouched");

    wordRow(0x1234, "SBSetByte0_0", 0x0000, "untouched");
    wordRow(0x1234, "SBSetByte0_1", 0xFFFF, "untouched");
    wordRow(0x1234, "SBChgHalfByte0", 0x3412, "untouched");
    wordRow(0x1234, "SBCopyMemB3", 0x1234, "00010010 00110100 ");
    wordRow(0x1234, "SBRotl0", 0x2468, "untouched");
    wordRow(0x1234, "SpeedButton3", 0x091A, "untouched");
    wordRow(0x1234, "SBShl0", 0x2468, "untouched");
    wordRow(0x1234, "SBShr0", 0x091A, "untouched");

    // Every tool on every value: one added to the editors and not here would go unchecked.
    QStringList missing;
    for (auto on = toolsOn.cbegin(); on != toolsOn.cend(); ++on)
        for (const char* tool : names::editorTools)
            if (!on.value().contains(QString(tool)))
                missing << on.key() + ' ' + tool;
    QVERIFY2(missing.isEmpty(), qPrintable("no row for " + missing.join(", ")));
}

// The editors' own tools and cells work on the editor's value; the main value waits for
// "Ввести".
void TestFLane::toolsChangeDialogValueOnly()
{
    QFETCH(QString, opener);
    QFETCH(quint32, mainValue);
    QFETCH(QString, clicked);
    QFETCH(quint32, value);
    QFETCH(QString, clipboard);

    Program program;
    FMain->CEdDec->setValue(mainValue);
    TFLaneEditor* window =
        opener == "Button7" ? static_cast<TFLaneEditor*>(FWord) : static_cast<TFLaneEditor*>(FByte);
    QVERIFY(openAndRun(*window, opener, [&] {
        click(control(window, clicked));
        verifyDialogShows(*window, value);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        verifyMainShows(mainValue);
        click(window->BBClose);
    }));
    verifyMainShows(mainValue);
}

// Tab runs through the field, the hexadecimal edit and the two buttons; the cells and the
// tools are no tab stops.
void TestFLane::tabOrder()
{
    Program program;
    QVERIFY(openAndRun(*FWord, "Button6", [&] {
        const QList<QWidget*> order = {FWord->EdHex, FWord->BBOk, FWord->BBClose, FWord->CEdDec};
        QCOMPARE(QApplication::focusWidget(), FWord->CEdDec);
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        click(FWord->BBClose);
    }));
}

void TestFLane::centredFirstThenWhereLeft_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("otherOpener"); // shows the same dialog on another lane

    const auto row = [](const char* name, const QString& opener, const QString& otherOpener) {
        QTest::newRow(name) << opener << otherOpener;
    };
    row("FByte", "Button2", "Button5");
    row("FWord", "Button6", "Button7");
}

// The first showing centres the dialog over the main window (halves truncated); later showings
// leave it where the user put it.
void TestFLane::centredFirstThenWhereLeft()
{
    QFETCH(QString, opener);
    QFETCH(QString, otherOpener);

    Program program;
    TFLaneEditor* window =
        opener == "Button6" ? static_cast<TFLaneEditor*>(FWord) : static_cast<TFLaneEditor*>(FByte);
    const QRect over = FMain->geometry();
    const QPoint centred(over.x() + (over.width() - window->width()) / 2,
                         over.y() + (over.height() - window->height()) / 2);
    const QPoint moved(over.x() - 101, over.y() + 37);

    QVERIFY(openAndRun(*window, opener, [&] {
        QCOMPARE(window->geometry().topLeft(), centred);
        window->move(moved);
        QTRY_COMPARE(window->pos(), moved);
        window->close();
    }));
    QVERIFY(openAndRun(*window, otherOpener, [&] {
        QCOMPARE(window->pos(), moved);
        click(window->BBClose);
    }));
    QVERIFY(openAndRun(*window, opener, [&] {
        QCOMPARE(window->pos(), moved);
        click(window->BBClose);
    }));
}

void TestFLane::focusReturnsWhereItWas_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("focused"); // clicked before the dialog closes
    QTest::addColumn<bool>("titleBar");   // closed by the title bar, else by that click

    const auto row = [](const char* name, const QString& opener, const QString& focused,
                        bool titleBar) { QTest::newRow(name) << opener << focused << titleBar; };
    row("FByte BBClose", "Button3", "BBClose", false);
    row("FByte BBOk", "Button3", "BBOk", false);
    row("FByte EdHex", "Button3", "EdHex", true);
    row("FByte Ed3", "Button3", "Ed3", true);
    row("FWord EdHex", "Button7", "EdHex", true);
    row("FWord BBClose", "Button7", "BBClose", false);
}

// The first showing puts the focus in the field; each later one gives it back to the control
// that had it when the dialog closed.
void TestFLane::focusReturnsWhereItWas()
{
    QFETCH(QString, opener);
    QFETCH(QString, focused);
    QFETCH(bool, titleBar);

    Program program;
    TFLaneEditor* window =
        opener == "Button7" ? static_cast<TFLaneEditor*>(FWord) : static_cast<TFLaneEditor*>(FByte);
    QWidget* target = control(window, focused);
    QVERIFY(target);
    QVERIFY(openAndRun(*window, opener, [&] {
        QCOMPARE(QApplication::focusWidget(), window->CEdDec);
        click(target);
        QCOMPARE(QApplication::focusWidget(), target);
        if (titleBar)
            window->close();
    }));
    QVERIFY(!window->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), FMain);

    QVERIFY(openAndRun(*window, opener, [&] {
        QCOMPARE(QApplication::focusWidget(), target);
        window->close();
    }));
}

TAVREL_TEST_MAIN(TestFLane)
#include "test_flane.moc"
