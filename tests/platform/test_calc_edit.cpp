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
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <memory>

using tavrel::CalcEdit;

using tavrel::test::activate;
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
    void pasteByMenuOrDropMeetsTheRule_data();
    void pasteByMenuOrDropMeetsTheRule();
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

    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_before = nullptr;
    CalcEdit* m_field = nullptr;
    QPushButton* m_after = nullptr;
};

void TestCalcEdit::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setGeometry(100, 100, 300, 130);
    m_before = new QLineEdit(m_window.get());
    m_before->setGeometry(10, 10, 120, 24);
    m_field = new CalcEdit(m_window.get());
    m_field->setGeometry(10, 45, 160, 26);
    m_field->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_after = new QPushButton(QStringLiteral("After"), m_window.get());
    m_after->setGeometry(10, 85, 100, 28);
    m_window->show();
    activate(*m_window);
    m_before->setFocus();
    QVERIFY(m_before->hasFocus());
}

void TestCalcEdit::cleanup()
{
    m_window.reset();
    QGuiApplication::clipboard()->clear();
}

void TestCalcEdit::setUpLikeByteDialog()
{
    m_field->setDecimalPlaces(0);
    m_field->setZeroEmpty(false);
    m_field->setMaxLength(10);
    m_field->setMinValue(0);
    m_field->setMaxValue(255);
}

void TestCalcEdit::tabIn()
{
    QTest::keyClick(m_before, Qt::Key_Tab);
    QVERIFY(m_field->hasFocus());
}

void TestCalcEdit::typeUnparsable()
{
    tabIn();
    QTest::keyClicks(m_field, "15");
    QTest::keyClick(m_field, Qt::Key_Left);
    QTest::keyClick(m_field, 'e');
    QCOMPARE(m_field->text(), QStringLiteral("1e5"));
    QTest::keyClick(m_field, Qt::Key_End);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QCOMPARE(m_field->text(), QStringLiteral("1e"));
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

    m_field->setDecimalPlaces(0);
    m_field->setZeroEmpty(zeroEmpty);
    m_field->setMaxValue(maxValue);
    m_field->setMinValue(minValue);
    m_field->setValue(value);
    QCOMPARE(m_field->text(), text);
    QCOMPARE(m_field->value(), reads);
}

void TestCalcEdit::changedOnlyWhenTextChanges()
{
    setUpLikeByteDialog();
    QSignalSpy changed(m_field, &CalcEdit::changed);
    QSignalSpy textChanged(m_field, &QLineEdit::textChanged);
    QStringList textsSeen;
    connect(m_field, &CalcEdit::changed, this, [&] { textsSeen << m_field->text(); });

    m_field->setValue(5);
    QCOMPARE(changed.count(), 1);
    m_field->setValue(5);
    m_field->setValue(5.2);
    QCOMPARE(changed.count(), 1);
    m_field->setValue(6);
    QCOMPARE(changed.count(), 2);
    // Raised inside the setter, with the new text already in place.
    QCOMPARE(textsSeen, QStringList({"5", "6"}));
    QCOMPARE(textChanged.count(), 2);
}

void TestCalcEdit::boundsRewriteText()
{
    setUpLikeByteDialog();
    m_field->setValue(200);
    QSignalSpy changed(m_field, &CalcEdit::changed);

    m_field->setMaxValue(100);
    QCOMPARE(m_field->text(), QStringLiteral("100"));
    QCOMPARE(changed.count(), 1);

    m_field->setValue(10);
    m_field->setMinValue(50);
    QCOMPARE(m_field->text(), QStringLiteral("50"));
    QCOMPARE(changed.count(), 3);

    // A wider range leaves the value where it is.
    m_field->setMinValue(0);
    QCOMPARE(m_field->text(), QStringLiteral("50"));
    QCOMPARE(changed.count(), 3);

    m_field->setValue(0);
    m_field->setZeroEmpty(true);
    QCOMPARE(m_field->text(), QString());
    m_field->setZeroEmpty(false);
    QCOMPARE(m_field->text(), QStringLiteral("0"));
    QCOMPARE(changed.count(), 6);
}

void TestCalcEdit::equalSettingsDoNothing()
{
    setUpLikeByteDialog();
    tabIn();
    // Text that a rewrite would change: any rewrite would show.
    QTest::keyClicks(m_field, "007");
    QCOMPARE(m_field->text(), QStringLiteral("007"));
    QSignalSpy textChanged(m_field, &QLineEdit::textChanged);

    m_field->setMinValue(0);
    m_field->setMaxValue(255);
    m_field->setZeroEmpty(false);
    m_field->setDecimalPlaces(0);
    QCOMPARE(m_field->text(), QStringLiteral("007"));
    QCOMPARE(textChanged.count(), 0);

    m_field->setMaxValue(254);
    QCOMPARE(m_field->text(), QStringLiteral("7"));
}

void TestCalcEdit::setUpFiresOnce()
{
    m_field->setDecimalPlaces(0);
    QCOMPARE(m_field->text(), QString());
    QSignalSpy changed(m_field, &CalcEdit::changed);
    double valueSeen = -1;
    connect(m_field, &CalcEdit::changed, this, [&] { valueSeen = m_field->value(); });

    setUpLikeByteDialog();
    QCOMPARE(m_field->text(), QStringLiteral("0"));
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

    m_field->setLocale(localeNamed(locale));
    m_field->setMaxValue(maxValue);
    m_field->setMinValue(minValue);
    m_field->setText(text);
    QCOMPARE(m_field->value(), value);
    // Reading leaves the text as it is.
    QCOMPARE(m_field->text(), text);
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
    QSignalSpy changed(m_field, &CalcEdit::changed);
    QSignalSpy textChanged(m_field, &QLineEdit::textChanged);

    // Tab selected "0", so the first accepted key replaces it.
    QTest::keyClicks(m_field, keys);
    QCOMPARE(m_field->text(), text);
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
    QApplication::sendEvent(m_field, &event);

    QCOMPARE(m_field->text(), text);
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

    m_field->setLocale(localeNamed(locale));
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    tabIn();
    QTest::keyClicks(m_field, "15");
    QTest::keyClick(m_field, Qt::Key_Left);
    QTest::keyClick(m_field, 'e');
    QCOMPARE(m_field->text(), QStringLiteral("1e5"));
    QTest::keyClick(m_field, Qt::Key_Home);
    QTest::keyClick(m_field, Qt::Key_Right);
    QSignalSpy changed(m_field, &CalcEdit::changed);

    QTest::keyClick(m_field, key);
    QCOMPARE(m_field->text(), text);
    QCOMPARE(feedback.beeps, beeps);
    QCOMPARE(changed.count(), 1 - beeps);
}

void TestCalcEdit::noUpperBoundWhileTyping()
{
    setUpLikeByteDialog();
    tabIn();
    QTest::keyClicks(m_field, "999");
    QCOMPARE(m_field->value(), 255.0);
    QCOMPARE(m_field->text(), QStringLiteral("999"));

    QSignalSpy changed(m_field, &CalcEdit::changed);
    QTest::keyClick(m_field, Qt::Key_Tab);
    QVERIFY(m_after->hasFocus());
    QCOMPARE(m_field->text(), QStringLiteral("255"));
    QCOMPARE(changed.count(), 0);
}

void TestCalcEdit::escapeRewritesFromValue()
{
    setUpLikeByteDialog();
    // As in the windows, every change of the text is read back at once.
    connect(m_field, &CalcEdit::changed, this, [this] { (void)m_field->value(); });
    tabIn();
    QTest::keyClicks(m_field, "999");
    QSignalSpy changed(m_field, &CalcEdit::changed);

    QTest::keyClick(m_field, Qt::Key_Escape);
    QCOMPARE(m_field->text(), QStringLiteral("255"));
    QCOMPARE(changed.count(), 1);

    QTest::keyClick(m_field, Qt::Key_Escape);
    QCOMPARE(m_field->text(), QStringLiteral("255"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_field->hasFocus());
}

void TestCalcEdit::tabInSelectsAll()
{
    setUpLikeByteDialog();
    m_field->setValue(123);
    tabIn();
    QCOMPARE(m_field->selectedText(), QStringLiteral("123"));
}

void TestCalcEdit::clickInDoesNotSelectAll()
{
    setUpLikeByteDialog();
    m_field->setValue(123);
    click(m_field, QPoint(20, m_field->height() / 2));
    QVERIFY(m_field->hasFocus());
    QVERIFY(!m_field->hasSelectedText());
}

void TestCalcEdit::focusRewritesSilently()
{
    setUpLikeByteDialog();
    QSignalSpy changed(m_field, &CalcEdit::changed);
    QSignalSpy textChanged(m_field, &QLineEdit::textChanged);

    // Text that does not look like the value, put in while the field has no focus.
    m_field->setText(QStringLiteral("007"));
    QCOMPARE(changed.count(), 1);
    tabIn();
    QCOMPARE(m_field->text(), QStringLiteral("7"));
    QCOMPARE(textChanged.count(), 2);
    QCOMPARE(changed.count(), 1);

    QTest::keyClicks(m_field, "012");
    QCOMPARE(m_field->text(), QStringLiteral("012"));
    QCOMPARE(changed.count(), 4);
    QTest::keyClick(m_field, Qt::Key_Tab);
    QCOMPARE(m_field->text(), QStringLiteral("12"));
    QCOMPARE(textChanged.count(), 6);
    QCOMPARE(changed.count(), 4);
}

void TestCalcEdit::reshownWindowEntersAfresh()
{
    setUpLikeByteDialog();
    tabIn();
    QTest::keyClicks(m_field, "12");
    // The dialog closes with the focus in the field, the window system's focus goes elsewhere,
    // and the dialog is shown again later.
    m_window->hide();
    tavrel::test::OtherApplication elsewhere;
    QVERIFY(elsewhere.takeFocus());
    m_field->setValue(34);
    m_window->show();
    activate(*m_window);
    QVERIFY(m_field->hasFocus());
    QCOMPARE(m_field->selectedText(), QStringLiteral("34"));
}

void TestCalcEdit::unfocusedPaintsGrouped()
{
    m_field->setDecimalPlaces(0);
    m_field->setMaxValue(4294967295.0);
    m_field->setValue(1234567);
    QCOMPARE(m_field->paintedText(), QStringLiteral("1,234,567"));

    tabIn();
    QCOMPARE(m_field->paintedText(), QStringLiteral("1234567"));
    QTest::keyClicks(m_field, "98765");
    QCOMPARE(m_field->paintedText(), QStringLiteral("98765"));
    QTest::keyClick(m_field, Qt::Key_Tab);
    QCOMPARE(m_field->paintedText(), QStringLiteral("98,765"));

    m_field->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(m_field->paintedText(), QStringLiteral("98\u00a0765"));
}

void TestCalcEdit::unfocusedPaintsRightAligned()
{
    setUpLikeByteDialog();
    m_field->setValue(7);
    const QImage image = m_field->grab().toImage();

    // The figure's ink lies in the right half of the text area, left of the drop-down button.
    const QWidget* button = m_field->findChild<QToolButton*>(QStringLiteral("calculatorButton"));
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

    QTest::keyClick(m_field, Qt::Key_Tab);
    QCOMPARE(feedback.errors, QStringList{"'1e' is not a valid floating point value."});
    QCOMPARE(feedback.titles, QStringList{programTitle});
    QVERIFY(m_field->hasFocus());
    QCOMPARE(m_field->selectedText(), QStringLiteral("1e"));

    // Once the text reads as a number, the field lets the focus go.
    QTest::keyClick(m_field, Qt::Key_End);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QTest::keyClick(m_field, Qt::Key_Tab);
    QVERIFY(m_after->hasFocus());
    QCOMPARE(feedback.errors.size(), 1);
}

void TestCalcEdit::leavingUnparsableByClickIsRefused()
{
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    QSignalSpy clicked(m_after, &QPushButton::clicked);
    typeUnparsable();

    click(m_after);
    QTRY_COMPARE(feedback.errors, QStringList{"'1e' is not a valid floating point value."});
    QCOMPARE(feedback.titles, QStringList{programTitle});
    QVERIFY(m_field->hasFocus());
    QCOMPARE(m_field->selectedText(), QStringLiteral("1e"));
    QCOMPARE(m_field->text(), QStringLiteral("1e"));
    QCOMPARE(clicked.count(), 0);

    // With a number in the field, the next click reaches the button.
    QTest::keyClicks(m_field, "4");
    click(m_after);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(m_after->hasFocus());
    QCOMPARE(m_field->text(), QStringLiteral("4"));
    QCOMPARE(feedback.errors.size(), 1);
}

void TestCalcEdit::unparsablePasteIsUndone()
{
    setUpLikeByteDialog();
    m_field->setValue(12);
    tavrel::test::Feedback feedback;
    tabIn();
    QTest::keyClick(m_field, Qt::Key_End);
    QSignalSpy changed(m_field, &CalcEdit::changed);
    QSignalSpy textChanged(m_field, &QLineEdit::textChanged);

    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("12"));
    QCOMPARE(feedback.beeps, 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(textChanged.count(), 0);

    // Pasted after "12", "e" would make "12e".
    QGuiApplication::clipboard()->setText(QStringLiteral("e"));
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("12"));
    QCOMPARE(feedback.beeps, 2);
    QCOMPARE(changed.count(), 0);
}

void TestCalcEdit::parsablePasteGoesIn()
{
    setUpLikeByteDialog();
    tavrel::test::Feedback feedback;
    tabIn();
    QSignalSpy changed(m_field, &CalcEdit::changed);

    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("42"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(feedback.beeps, 0);
}

void TestCalcEdit::pasteByMenuOrDropMeetsTheRule_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    for (const QString way : {"menu", "drop"}) {
        const auto row = [&](const char* name, const QString& entered, const QString& text,
                             int beeps) {
            QTest::addRow("%s, %s", qPrintable(way), name) << way << entered << text << beeps;
        };
        row("unparsable", "abc", "12", 1);
        // After "12", "e" would make "12e".
        row("unparsable with the text", "e", "12", 1);
        row("number", "3", "123", 0);
        row("cut to the length limit", "345678901234", "1234567890", 0);
    }
}

// Text entered at the end of "12" by the context menu's Paste or by a drop there.
void TestCalcEdit::pasteByMenuOrDropMeetsTheRule()
{
    QFETCH(QString, way);
    QFETCH(QString, entered);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    setUpLikeByteDialog();
    m_field->setValue(12);
    tavrel::test::Feedback feedback;
    tabIn();
    QTest::keyClick(m_field, Qt::Key_End);
    QSignalSpy changed(m_field, &CalcEdit::changed);
    QSignalSpy textChanged(m_field, &QLineEdit::textChanged);

    const QPoint end = m_field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (way == "menu") {
        QGuiApplication::clipboard()->setText(entered);
        QContextMenuEvent open(QContextMenuEvent::Keyboard, end, m_field->mapToGlobal(end));
        QApplication::sendEvent(m_field, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_P);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        QMimeData data;
        data.setText(entered);
        // As the window system delivers a drop: the drag enters the field, then lets go there.
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_field, &drop);
        QCOMPARE(drop.isAccepted(), beeps == 0);
    }
    QCOMPARE(m_field->text(), text);
    QCOMPARE(feedback.beeps, beeps);
    QCOMPARE(changed.count(), 1 - beeps);
    QCOMPARE(textChanged.count(), 1 - beeps);
}

void TestCalcEdit::leavingRoundsAPastedFractionAsAChange()
{
    setUpLikeByteDialog();
    // As in the windows: every change is read back, and what was read is what the views show.
    double shown = -1;
    connect(m_field, &CalcEdit::changed, this, [&] { shown = m_field->value(); });
    tabIn();
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown, 1.5);

    QSignalSpy changed(m_field, &CalcEdit::changed);
    QTest::keyClick(m_field, Qt::Key_Tab);
    QVERIFY(m_after->hasFocus());
    QCOMPARE(m_field->text(), QStringLiteral("2"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shown, 2.0);
}

void TestCalcEdit::calculatorAcceptWritesResultThenValue()
{
    setUpLikeByteDialog();
    QStringList textsSeen;
    connect(m_field, &CalcEdit::changed, this, [&] { textsSeen << m_field->text(); });
    tabIn();

    press(m_window.get(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(m_field->calculator());
    QVERIFY(m_field->calculator()->isVisible());
    // The field keeps its text while the keys go to the calculator.
    type(m_window.get(), "3.5");
    QCOMPARE(m_field->text(), QStringLiteral("0"));
    QCOMPARE(m_field->calculator()->calculator().value(), 3.5);

    press(m_window.get(), Qt::Key_Return);
    QVERIFY(!m_field->calculator()->isVisible());
    QCOMPARE(textsSeen, QStringList({"3.5", "4"}));
    QCOMPARE(m_field->value(), 4.0);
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
    m_field->setMaxValue(maxValue);
    m_field->setValue(start);
    // As in the windows, every change is read back at once.
    QStringList texts;
    QList<double> values;
    connect(m_field, &CalcEdit::changed, this, [&] {
        texts << m_field->text();
        values << m_field->value();
    });
    tabIn();

    press(m_window.get(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(m_field->calculator()->isVisible());
    type(m_window.get(), qPrintable(keys));
    QVERIFY(!m_field->calculator()->isVisible());
    QCOMPARE(texts, textsSeen);
    QCOMPARE(values, valuesSeen);
    QCOMPARE(m_field->value(), valuesSeen.isEmpty() ? start : valuesSeen.last());
    // Typing stays held to ten characters.
    QTest::keyClick(m_field, Qt::Key_End);
    QTest::keyClicks(m_field, "12345678901");
    QCOMPARE(m_field->text().size(), 10);
}

void TestCalcEdit::calculatorEscapeCancels()
{
    setUpLikeByteDialog();
    m_field->setValue(9);
    QSignalSpy changed(m_field, &CalcEdit::changed);
    tabIn();

    press(m_window.get(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(m_field->calculator()->isVisible());
    type(m_window.get(), "12");
    press(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_field->calculator()->isVisible());
    QCOMPARE(m_field->text(), QStringLiteral("9"));
    QCOMPARE(changed.count(), 0);
}

void TestCalcEdit::calculatorErrorLeavesFieldAlone()
{
    setUpLikeByteDialog();
    m_field->setValue(9);
    tavrel::test::Feedback feedback;
    QSignalSpy changed(m_field, &CalcEdit::changed);
    tabIn();

    press(m_window.get(), Qt::Key_Down, Qt::AltModifier);
    // The root of -9.
    press(m_window.get(), Qt::Key_F9);
    type(m_window.get(), "q");
    QVERIFY(m_field->calculator()->calculator().isError());
    QCOMPARE(feedback.beeps, 1);

    press(m_window.get(), Qt::Key_Return);
    QVERIFY(!m_field->calculator()->isVisible());
    QCOMPARE(m_field->text(), QStringLiteral("9"));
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
            type(m_window.get(), "=");
        else if (acceptKey == Qt::Key_Percent)
            type(m_window.get(), "%");
        else
            press(m_window.get(), Qt::Key(acceptKey));
    };

    setUpLikeByteDialog();
    m_field->setValue(9);
    tavrel::test::Feedback feedback;
    QSignalSpy changed(m_field, &CalcEdit::changed);
    tabIn();
    press(m_window.get(), Qt::Key_Down, Qt::AltModifier);
    type(m_window.get(), qPrintable(keys));
    QCOMPARE(feedback.beeps, 0);

    // The accept that runs into the error shows it, and beeps, with the calculator still open.
    accept();
    QVERIFY(m_field->calculator()->isVisible());
    QVERIFY(m_field->calculator()->calculator().isError());
    QCOMPARE(feedback.beeps, 1);
    QCOMPARE(m_field->text(), QStringLiteral("9"));

    // The next one closes it with nothing written, and a beep for that.
    accept();
    QVERIFY(!m_field->calculator()->isVisible());
    QCOMPARE(feedback.beeps, 2);
    QCOMPARE(m_field->text(), QStringLiteral("9"));
    QCOMPARE(m_field->value(), 9.0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_field->hasFocus());
}

void TestCalcEdit::calculatorButtonOpensAndAccepts()
{
    setUpLikeByteDialog();
    QSignalSpy changed(m_field, &CalcEdit::changed);
    auto* button = m_field->findChild<QToolButton*>(QStringLiteral("calculatorButton"));
    QVERIFY(button);

    click(button);
    QVERIFY(m_field->calculator());
    QVERIFY(m_field->calculator()->isVisible());
    type(m_window.get(), "7");
    click(button);
    QVERIFY(!m_field->calculator()->isVisible());
    QCOMPARE(m_field->text(), QStringLiteral("7"));
    QCOMPARE(changed.count(), 1);
}

TAVREL_TEST_MAIN(TestCalcEdit)
#include "test_calc_edit.moc"
