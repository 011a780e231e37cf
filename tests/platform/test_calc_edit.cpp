// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The decimal field driven through real widget events: the text it holds for a value, what its
// value reads for a text, which keys it lets through, what it does when the focus comes and goes,
// and its calculator. `changed` and QLineEdit::textChanged are counted apart, since the focus
// rewrites change the text without raising `changed`.

#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"

#include "support/input.h"
#include "support/test_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <memory>

using tavrel::CalcEdit;

using tavrel::test::click;
using tavrel::test::press;
using tavrel::test::type;

namespace {

// The two languages the field is tested in, by the short name the tables use.
QLocale localeNamed(const QString& name)
{
    return name == "ru" ? QLocale(QLocale::Russian, QLocale::Russia)
                        : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The error box's title for this program: its executable's name.
const QString programTitle = QStringLiteral("test_calc_edit");

} // namespace

class TestCalcEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeValue_data();
    void writeValue();
    void changedOnlyWhenTextChanges();
    void boundsRewriteText();
    void equalSettingsDoNothing();
    void setUpFiresOnce();

    void readValue_data();
    void readValue();

    void typing_data();
    void typing();
    void inputMethodTextMeetsTheTypingRule_data();
    void inputMethodTextMeetsTheTypingRule();
    void separatorBeforeExponent_data();
    void separatorBeforeExponent();
    void noUpperBoundWhileTyping();
    void escapeRewritesFromValue();

    void tabInSelectsAll();
    void clickInDoesNotSelectAll();
    void focusRewritesSilently();
    void reshownWindowEntersAfresh();
    void unfocusedPaintsGrouped();
    void unfocusedPaintsRightAligned();

    void leavingUnparsableByTabIsRefused();
    void leavingUnparsableByClickIsRefused();
    void unparsablePasteIsUndone();
    void parsablePasteGoesIn();
    void leavingRoundsAPastedFractionAsAChange();

    void calculatorAcceptWritesResultThenValue();
    void calculatorResultIgnoresMaxLength_data();
    void calculatorResultIgnoresMaxLength();
    void calculatorEscapeCancels();
    void calculatorErrorLeavesFieldAlone();
    void calculatorErrorStaysShownUntilAccepted_data();
    void calculatorErrorStaysShownUntilAccepted();
    void calculatorButtonOpensAndAccepts();

private:
    // The field set up as the windows set theirs up: whole numbers, no empty zero, ten
    // characters, 0..255.
    void setUpLikeByteDialog();
    // Keyboard focus into the field from the edit before it.
    void tabIn();
    // Makes "1e", which does not parse, the field's text (the key that would type it directly
    // is refused).
    void typeUnparsable();

    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    CalcEdit* field = nullptr;
    QPushButton* after = nullptr;
};

void TestCalcEdit::init()
{
    window = std::make_unique<QWidget>();
    window->setGeometry(100, 100, 300, 130);
    before = new QLineEdit(window.get());
    before->setGeometry(10, 10, 120, 24);
    field = new CalcEdit(window.get());
    field->setGeometry(10, 45, 160, 26);
    field->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    after = new QPushButton(QStringLiteral("After"), window.get());
    after->setGeometry(10, 85, 100, 28);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    before->setFocus();
    QVERIFY(before->hasFocus());
}

void TestCalcEdit::cleanup()
{
    window.reset();
    QGuiApplication::clipboard()->clear();
}

void TestCalcEdit::setUpLikeByteDialog()
{
    field->setDecimalPlaces(0);
    field->setZeroEmpty(false);
    field->setMaxLength(10);
    field->setMinValue(0);
    field->setMaxValue(255);
}

void TestCalcEdit::tabIn()
{
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(field->hasFocus());
}

void TestCalcEdit::typeUnparsable()
{
    tabIn();
    QTest::keyClicks(field, "15");
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, 'e');
    QCOMPARE(field->text(), QStringLiteral("1e5"));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("1e"));
}

void TestCalcEdit::writeValue_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<bool>("zeroEmpty");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("reads");

    const auto row = [](const char* name, double minValue, double maxValue, bool zeroEmpty,
                        double value, const QString& text, double reads) {
        QTest::newRow(name) << minValue << maxValue << zeroEmpty << value << text << reads;
    };
    const double max32 = 4294967295.0;
    row("3.5", 0, 255, false, 3.5, "4", 4);
    row("2.5", 0, 255, false, 2.5, "3", 3);
    row("2.49", 0, 255, false, 2.49, "2", 2);
    row("-2.5", -100, 100, false, -2.5, "-3", -3);
    row("-0.4", -100, 100, false, -0.4, "0", 0);
    row("300 above 255", 0, 255, false, 300, "255", 255);
    row("-5 below 0", 0, 255, false, -5, "0", 0);
    row("4294967295", 0, max32, false, max32, "4294967295", max32);
    row("1234567", 0, max32, false, 1234567, "1234567", 1234567);
    row("0, zero empty", 0, 255, true, 0, "", 0);
    row("0, zero shown", 0, 255, false, 0, "0", 0);
    row("1000, equal bounds", 0, 0, false, 1000, "1000", 1000);
    row("-7, equal bounds", 5, 5, false, -7, "-7", -7);
}

void TestCalcEdit::writeValue()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(bool, zeroEmpty);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(double, reads);

    field->setDecimalPlaces(0);
    field->setZeroEmpty(zeroEmpty);
    field->setMaxValue(maxValue);
    field->setMinValue(minValue);
    field->setValue(value);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->value(), reads);
}

void TestCalcEdit::changedOnlyWhenTextChanges()
{
    setUpLikeByteDialog();
    QSignalSpy changed(field, &CalcEdit::changed);
    QSignalSpy textChanged(field, &QLineEdit::textChanged);
    QStringList textsSeen;
    connect(field, &CalcEdit::changed, this, [&] { textsSeen << field->text(); });

    field->setValue(5);
    QCOMPARE(changed.count(), 1);
    field->setValue(5);
    field->setValue(5.2);
    QCOMPARE(changed.count(), 1);
    field->setValue(6);
    QCOMPARE(changed.count(), 2);
    // Raised inside the setter, with the new text already in place.
    QCOMPARE(textsSeen, QStringList({"5", "6"}));
    QCOMPARE(textChanged.count(), 2);
}

void TestCalcEdit::boundsRewriteText()
{
    setUpLikeByteDialog();
    field->setValue(200);
    QSignalSpy changed(field, &CalcEdit::changed);

    field->setMaxValue(100);
    QCOMPARE(field->text(), QStringLiteral("100"));
    QCOMPARE(changed.count(), 1);

    field->setValue(10);
    field->setMinValue(50);
    QCOMPARE(field->text(), QStringLiteral("50"));
    QCOMPARE(changed.count(), 3);

    // A wider range leaves the value where it is.
    field->setMinValue(0);
    QCOMPARE(field->text(), QStringLiteral("50"));
    QCOMPARE(changed.count(), 3);

    field->setValue(0);
    field->setZeroEmpty(true);
    QCOMPARE(field->text(), QString());
    field->setZeroEmpty(false);
    QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(changed.count(), 6);
}

void TestCalcEdit::equalSettingsDoNothing()
{
    setUpLikeByteDialog();
    tabIn();
    // Text that a rewrite would change: any rewrite would show.
    QTest::keyClicks(field, "007");
    QCOMPARE(field->text(), QStringLiteral("007"));
    QSignalSpy textChanged(field, &QLineEdit::textChanged);

    field->setMinValue(0);
    field->setMaxValue(255);
    field->setZeroEmpty(false);
    field->setDecimalPlaces(0);
    QCOMPARE(field->text(), QStringLiteral("007"));
    QCOMPARE(textChanged.count(), 0);

    field->setMaxValue(254);
    QCOMPARE(field->text(), QStringLiteral("7"));
}

void TestCalcEdit::setUpFiresOnce()
{
    field->setDecimalPlaces(0);
    QCOMPARE(field->text(), QString());
    QSignalSpy changed(field, &CalcEdit::changed);
    double valueSeen = -1;
    connect(field, &CalcEdit::changed, this, [&] { valueSeen = field->value(); });

    setUpLikeByteDialog();
    QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(valueSeen, 0.0);

    // Setting the same up again changes nothing.
    setUpLikeByteDialog();
    QCOMPARE(changed.count(), 1);
}

void TestCalcEdit::readValue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const auto row = [](const char* name, const QString& locale, double minValue, double maxValue,
                        const QString& text, double value) {
        QTest::newRow(name) << locale << minValue << maxValue << text << value;
    };
    const double max32 = 4294967295.0;
    row("1,234", "en", 0, max32, "1,234", 1234);
    row("1,234,567.5", "en", 0, max32, "1,234,567.5", 1234567.5);
    row("12.5", "en", 0, 255, "12.5", 12.5);
    row("ru 12,5", "ru", 0, 255, "12,5", 12.5);
    row("ru 12.5", "ru", 0, 255, "12.5", 12.5);
    row("ru 1 234 nbsp", "ru", 0, max32, QStringLiteral("1\u00a0234"), 1234);
    // Typed with an ordinary space for the no-break one, it groups the same.
    row("ru 1 234 space", "ru", 0, max32, "1 234", 1234);
    row("1e3", "en", 0, max32, "1e3", 1000);
    row("2.5E2", "en", 0, max32, "2.5E2", 250);
    row("5e-1", "en", 0, 255, "5e-1", 0.5);
    row("blanks around 42", "en", 0, 255, "  42 ", 42);
    row("300 above 255", "en", 0, 255, "300", 255);
    row("empty", "en", 0, 255, "", 0);
    row("empty below 5", "en", 5, 255, "", 5);
    row("-", "en", 0, 255, "-", 0);
    row("- in -9..9", "en", -9, 9, "-", 0);
    // A plus alone is no number: it reads as the minimum, as any other text that is none.
    row("+ in -9..9", "en", -9, 9, "+", -9);
    row("abc", "en", 5, 255, "abc", 5);
    row("1e", "en", 7, 255, "1e", 7);
    row("1.2.3", "en", 3, 255, "1.2.3", 3);
}

void TestCalcEdit::readValue()
{
    QFETCH(QString, locale);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(QString, text);
    QFETCH(double, value);

    field->setLocale(localeNamed(locale));
    field->setMaxValue(maxValue);
    field->setMinValue(minValue);
    field->setText(text);
    QCOMPARE(field->value(), value);
    // Reading leaves the text as it is.
    QCOMPARE(field->text(), text);
}

void TestCalcEdit::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    // Named after the keys.
    const auto row = [](const QString& keys, const QString& text, int beeps) {
        QTest::newRow(qPrintable(keys)) << keys << text << beeps;
    };
    row("123", "123", 0);
    row("1a2", "12", 1);
    row("x", "0", 1);
    row("-", "-", 0);
    row("-5", "-", 1);
    // A plus alone is no number; before a digit it is left out.
    row("+", "0", 1);
    row("+5", "5", 1);
    row("12.", "12.", 0);
    row("12.5", "12.", 1);
    // Blanks at the ends are dropped when reading, so a trailing one passes; one inside does not.
    row("1 2", "1 ", 1);
    row("1e", "1", 1);
    row("12345678901", "1234567890", 1);
    row("999", "999", 0);
}

void TestCalcEdit::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    tabIn();
    QSignalSpy changed(field, &CalcEdit::changed);
    QSignalSpy textChanged(field, &QLineEdit::textChanged);

    // Tab selected "0", so the first accepted key replaces it.
    QTest::keyClicks(field, keys);
    QCOMPARE(field->text(), text);
    QCOMPARE(feedback.beeps, beeps);
    // Each accepted key changed the text once.
    const int accepted = int(keys.size()) - beeps;
    QCOMPARE(changed.count(), accepted);
    QCOMPARE(textChanged.count(), accepted);
}

void TestCalcEdit::inputMethodTextMeetsTheTypingRule_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    const auto row = [](const char* name, const QString& committed, const QString& text,
                        int beeps) { QTest::newRow(name) << committed << text << beeps; };
    row("digits", "42", "42", 0);
    row("letters", "ab", "0", 1);
    row("fullwidth digits", "\uFF14\uFF12", "0", 1);
    row("negative", "-7", "0", 1);
}

void TestCalcEdit::inputMethodTextMeetsTheTypingRule()
{
    QFETCH(QString, committed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    tabIn();

    QInputMethodEvent event;
    event.setCommitString(committed);
    QApplication::sendEvent(field, &event);

    QCOMPARE(field->text(), text);
    QCOMPARE(feedback.beeps, beeps);
}

void TestCalcEdit::separatorBeforeExponent_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    // Typed between the "1" and the "e" of "1e5": a decimal separator would leave "e5" after it.
    QTest::newRow("en '.'") << "en" << '.' << "1e5" << 1;
    QTest::newRow("ru ','") << "ru" << ',' << "1e5" << 1;
    QTest::newRow("ru '.'") << "ru" << '.' << "1e5" << 1;
    // In English ',' groups thousands: "1,e5" still reads as 1e5.
    QTest::newRow("en ','") << "en" << ',' << "1,e5" << 0;
}

void TestCalcEdit::separatorBeforeExponent()
{
    QFETCH(QString, locale);
    QFETCH(char, key);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    field->setLocale(localeNamed(locale));
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    tabIn();
    QTest::keyClicks(field, "15");
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, 'e');
    QCOMPARE(field->text(), QStringLiteral("1e5"));
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QSignalSpy changed(field, &CalcEdit::changed);

    QTest::keyClick(field, key);
    QCOMPARE(field->text(), text);
    QCOMPARE(feedback.beeps, beeps);
    QCOMPARE(changed.count(), 1 - beeps);
}

void TestCalcEdit::noUpperBoundWhileTyping()
{
    setUpLikeByteDialog();
    tabIn();
    QTest::keyClicks(field, "999");
    QCOMPARE(field->value(), 255.0);
    QCOMPARE(field->text(), QStringLiteral("999"));

    QSignalSpy changed(field, &CalcEdit::changed);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("255"));
    QCOMPARE(changed.count(), 0);
}

void TestCalcEdit::escapeRewritesFromValue()
{
    setUpLikeByteDialog();
    // As in the windows, every change of the text is read back at once.
    connect(field, &CalcEdit::changed, this, [this] { (void)field->value(); });
    tabIn();
    QTest::keyClicks(field, "999");
    QSignalSpy changed(field, &CalcEdit::changed);

    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(field->text(), QStringLiteral("255"));
    QCOMPARE(changed.count(), 1);

    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(field->text(), QStringLiteral("255"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(field->hasFocus());
}

void TestCalcEdit::tabInSelectsAll()
{
    setUpLikeByteDialog();
    field->setValue(123);
    tabIn();
    QCOMPARE(field->selectedText(), QStringLiteral("123"));
}

void TestCalcEdit::clickInDoesNotSelectAll()
{
    setUpLikeByteDialog();
    field->setValue(123);
    click(field, QPoint(20, field->height() / 2));
    QVERIFY(field->hasFocus());
    QVERIFY(!field->hasSelectedText());
}

void TestCalcEdit::focusRewritesSilently()
{
    setUpLikeByteDialog();
    QSignalSpy changed(field, &CalcEdit::changed);
    QSignalSpy textChanged(field, &QLineEdit::textChanged);

    // Text that does not look like the value, put in while the field has no focus.
    field->setText(QStringLiteral("007"));
    QCOMPARE(changed.count(), 1);
    tabIn();
    QCOMPARE(field->text(), QStringLiteral("7"));
    QCOMPARE(textChanged.count(), 2);
    QCOMPARE(changed.count(), 1);

    QTest::keyClicks(field, "012");
    QCOMPARE(field->text(), QStringLiteral("012"));
    QCOMPARE(changed.count(), 4);
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->text(), QStringLiteral("12"));
    QCOMPARE(textChanged.count(), 6);
    QCOMPARE(changed.count(), 4);
}

void TestCalcEdit::reshownWindowEntersAfresh()
{
    setUpLikeByteDialog();
    tabIn();
    QTest::keyClicks(field, "12");
    // The dialog closes with the focus in the field, and is shown again later.
    window->hide();
    field->setValue(34);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), QStringLiteral("34"));
}

void TestCalcEdit::unfocusedPaintsGrouped()
{
    field->setDecimalPlaces(0);
    field->setMaxValue(4294967295.0);
    field->setValue(1234567);
    QCOMPARE(field->paintedText(), QStringLiteral("1,234,567"));

    tabIn();
    QCOMPARE(field->paintedText(), QStringLiteral("1234567"));
    QTest::keyClicks(field, "98765");
    QCOMPARE(field->paintedText(), QStringLiteral("98765"));
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->paintedText(), QStringLiteral("98,765"));

    field->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(field->paintedText(), QStringLiteral("98\u00a0765"));
}

void TestCalcEdit::unfocusedPaintsRightAligned()
{
    setUpLikeByteDialog();
    field->setValue(7);
    const QImage image = field->grab().toImage();

    // The figure's ink lies in the right half of the text area, left of the drop-down button.
    const QWidget* button = field->findChild<QToolButton*>(QStringLiteral("calculatorButton"));
    QVERIFY(button);
    const int textRight = button->geometry().left();
    int inkLeft = textRight;
    int inkRight = 0;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < textRight - 1; ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    QVERIFY2(inkRight > 0, "nothing painted");
    QVERIFY(inkLeft > textRight / 2);
}

void TestCalcEdit::leavingUnparsableByTabIsRefused()
{
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    typeUnparsable();

    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(feedback.errors, QStringList{"'1e' is not a valid floating point value."});
    QCOMPARE(feedback.titles, QStringList{programTitle});
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), QStringLiteral("1e"));

    // Once the text reads as a number, the field lets the focus go.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QCOMPARE(feedback.errors.size(), 1);
}

void TestCalcEdit::leavingUnparsableByClickIsRefused()
{
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    QSignalSpy clicked(after, &QPushButton::clicked);
    typeUnparsable();

    click(after);
    QTRY_COMPARE(feedback.errors, QStringList{"'1e' is not a valid floating point value."});
    QCOMPARE(feedback.titles, QStringList{programTitle});
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), QStringLiteral("1e"));
    QCOMPARE(field->text(), QStringLiteral("1e"));
    QCOMPARE(clicked.count(), 0);

    // With a number in the field, the next click reaches the button.
    QTest::keyClicks(field, "4");
    click(after);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(after->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("4"));
    QCOMPARE(feedback.errors.size(), 1);
}

void TestCalcEdit::unparsablePasteIsUndone()
{
    setUpLikeByteDialog();
    field->setValue(12);
    tavrel::test::Feedback feedback;
    tabIn();
    QTest::keyClick(field, Qt::Key_End);
    QSignalSpy changed(field, &CalcEdit::changed);
    QSignalSpy textChanged(field, &QLineEdit::textChanged);

    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("12"));
    QCOMPARE(feedback.beeps, 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(textChanged.count(), 0);

    // Pasted after "12", "e" would make "12e".
    QGuiApplication::clipboard()->setText(QStringLiteral("e"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("12"));
    QCOMPARE(feedback.beeps, 2);
    QCOMPARE(changed.count(), 0);
}

void TestCalcEdit::parsablePasteGoesIn()
{
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    tabIn();
    QSignalSpy changed(field, &CalcEdit::changed);

    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("42"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(feedback.beeps, 0);
}

void TestCalcEdit::leavingRoundsAPastedFractionAsAChange()
{
    setUpLikeByteDialog();
    // As in the windows: every change is read back, and what was read is what the views show.
    double shown = -1;
    connect(field, &CalcEdit::changed, this, [&] { shown = field->value(); });
    tabIn();
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown, 1.5);

    QSignalSpy changed(field, &CalcEdit::changed);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("2"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shown, 2.0);
}

void TestCalcEdit::calculatorAcceptWritesResultThenValue()
{
    setUpLikeByteDialog();
    QStringList textsSeen;
    connect(field, &CalcEdit::changed, this, [&] { textsSeen << field->text(); });
    tabIn();

    press(window.get(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(field->calculator());
    QVERIFY(field->calculator()->isVisible());
    // The field keeps its text while the keys go to the calculator.
    type(window.get(), "3.5");
    QCOMPARE(field->text(), QStringLiteral("0"));
    QCOMPARE(field->calculator()->calculator().value(), 3.5);

    press(window.get(), Qt::Key_Return);
    QVERIFY(!field->calculator()->isVisible());
    QCOMPARE(textsSeen, QStringList({"3.5", "4"}));
    QCOMPARE(field->value(), 4.0);
}

void TestCalcEdit::calculatorResultIgnoresMaxLength_data()
{
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("textsSeen");
    QTest::addColumn<QList<double>>("valuesSeen");

    const auto row = [](const char* name, double maxValue, double start, const QString& keys,
                        const QStringList& textsSeen, const QList<double>& valuesSeen) {
        QTest::newRow(name) << maxValue << start << keys << textsSeen << valuesSeen;
    };
    const double max32 = 4294967295.0;
    // The result's text goes in whole, however long, then the value it rounds and clamps to.
    row("4294967295+.4=", max32, 0, "4294967295+.4=", {"4294967295.4", "4294967295"},
        {max32, max32});
    row("12345678901=", max32, 0, "12345678901=", {"12345678901", "4294967295"}, {max32, max32});
    row("7*5000000000=", max32, 7, "*5000000000=", {"35000000000", "4294967295"}, {max32, max32});
    row("2/3=", max32, 0, "2/3=", {"0.666666666666667", "1"}, {0.666666666666667, 1});
    row("999 in a byte", 255, 0, "999=", {"999", "255"}, {255, 255});
    // Text and value already agree: nothing to write.
    row("4294967295=", max32, max32, "=", {}, {});
    row("3.5 over 4", 255, 4, "3.5=", {"3.5", "4"}, {3.5, 4});
}

void TestCalcEdit::calculatorResultIgnoresMaxLength()
{
    QFETCH(double, maxValue);
    QFETCH(double, start);
    QFETCH(QString, keys);
    QFETCH(QStringList, textsSeen);
    QFETCH(QList<double>, valuesSeen);

    setUpLikeByteDialog();
    field->setMaxValue(maxValue);
    field->setValue(start);
    // As in the windows, every change is read back at once.
    QStringList texts;
    QList<double> values;
    connect(field, &CalcEdit::changed, this, [&] {
        texts << field->text();
        values << field->value();
    });
    tabIn();

    press(window.get(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(field->calculator()->isVisible());
    type(window.get(), qPrintable(keys));
    QVERIFY(!field->calculator()->isVisible());
    QCOMPARE(texts, textsSeen);
    QCOMPARE(values, valuesSeen);
    QCOMPARE(field->value(), valuesSeen.isEmpty() ? start : valuesSeen.last());
    // Typing stays held to ten characters.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "12345678901");
    QCOMPARE(field->text().size(), 10);
}

void TestCalcEdit::calculatorEscapeCancels()
{
    setUpLikeByteDialog();
    field->setValue(9);
    QSignalSpy changed(field, &CalcEdit::changed);
    tabIn();

    press(window.get(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(field->calculator()->isVisible());
    type(window.get(), "12");
    press(window.get(), Qt::Key_Escape);
    QVERIFY(!field->calculator()->isVisible());
    QCOMPARE(field->text(), QStringLiteral("9"));
    QCOMPARE(changed.count(), 0);
}

void TestCalcEdit::calculatorErrorLeavesFieldAlone()
{
    setUpLikeByteDialog();
    field->setValue(9);
    tavrel::test::Feedback feedback;
    QSignalSpy changed(field, &CalcEdit::changed);
    tabIn();

    press(window.get(), Qt::Key_Down, Qt::AltModifier);
    // The root of -9.
    press(window.get(), Qt::Key_F9);
    type(window.get(), "q");
    QVERIFY(field->calculator()->calculator().isError());
    QCOMPARE(feedback.beeps, 1);

    press(window.get(), Qt::Key_Return);
    QVERIFY(!field->calculator()->isVisible());
    QCOMPARE(field->text(), QStringLiteral("9"));
    QCOMPARE(changed.count(), 0);
}

void TestCalcEdit::calculatorErrorStaysShownUntilAccepted_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("acceptKey");

    QTest::newRow("5/0 Return") << "5/0" << int(Qt::Key_Return);
    QTest::newRow("5/0 Enter") << "5/0" << int(Qt::Key_Enter);
    QTest::newRow("5/0 =") << "5/0" << int(Qt::Key_Equal);
    QTest::newRow("5/0 %") << "5/0" << int(Qt::Key_Percent);
}

void TestCalcEdit::calculatorErrorStaysShownUntilAccepted()
{
    QFETCH(QString, keys);
    QFETCH(int, acceptKey);
    const auto accept = [&] {
        if (acceptKey == Qt::Key_Equal)
            type(window.get(), "=");
        else if (acceptKey == Qt::Key_Percent)
            type(window.get(), "%");
        else
            press(window.get(), Qt::Key(acceptKey));
    };

    setUpLikeByteDialog();
    field->setValue(9);
    tavrel::test::Feedback feedback;
    QSignalSpy changed(field, &CalcEdit::changed);
    tabIn();
    press(window.get(), Qt::Key_Down, Qt::AltModifier);
    type(window.get(), qPrintable(keys));
    QCOMPARE(feedback.beeps, 0);

    // The accept that runs into the error shows it, and beeps, with the calculator still open.
    accept();
    QVERIFY(field->calculator()->isVisible());
    QVERIFY(field->calculator()->calculator().isError());
    QCOMPARE(feedback.beeps, 1);
    QCOMPARE(field->text(), QStringLiteral("9"));

    // The next one closes it with nothing written, and a beep for that.
    accept();
    QVERIFY(!field->calculator()->isVisible());
    QCOMPARE(feedback.beeps, 2);
    QCOMPARE(field->text(), QStringLiteral("9"));
    QCOMPARE(field->value(), 9.0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(field->hasFocus());
}

void TestCalcEdit::calculatorButtonOpensAndAccepts()
{
    setUpLikeByteDialog();
    QSignalSpy changed(field, &CalcEdit::changed);
    auto* button = field->findChild<QToolButton*>(QStringLiteral("calculatorButton"));
    QVERIFY(button);

    click(button);
    QVERIFY(field->calculator());
    QVERIFY(field->calculator()->isVisible());
    type(window.get(), "7");
    click(button);
    QVERIFY(!field->calculator()->isVisible());
    QCOMPARE(field->text(), QStringLiteral("7"));
    QCOMPARE(changed.count(), 1);
}

TAVREL_TEST_MAIN(TestCalcEdit)
#include "test_calc_edit.moc"
