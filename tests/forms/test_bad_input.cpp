// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What people paste or type into the three decimal fields (main 0..4294967295, byte 0..255,
// word 0..65535), in English and Russian number formats. Each row says what must come of it:
// refused with a beep, read as a number (truncated while the text stays as typed, shown rounded
// to a whole number once the focus leaves), or kept as typed and refused with the error box when
// the focus tries to leave. Whatever the input, nothing may crash or hang, the views must agree
// and the value must stay in range.

#include "support/input.h"
#include "support/program.h"
#include "support/quiet_offscreen.h"
#include "support/reference_model.h"
#include "support/test_app.h"
#include "support/views_agree.h"

#include "forms/flane.h"
#include "forms/fmain.h"
#include "platform/buttons.h"
#include "platform/calc_edit.h"
#include "platform/edit.h"
#include "register/bit_register.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace tavrel;
namespace model = tavrel::test::model;

using tavrel::test::click;
using tavrel::test::press;

namespace {

enum class Entry { Paste, PasteThenBackspace, Type };

const double noNumber = std::numeric_limits<double>::quiet_NaN();

QString visible(const QString& text)
{
    if (text.size() > 24)
        return QStringLiteral("%1 x '%2'").arg(text.size()).arg(text.front());
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0xA0 ||
            (c.unicode() >= 0x200B && c.unicode() <= 0x200F) || c.unicode() == 0xFEFF)
            shown += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QLocale localeNamed(const QString& name)
{
    return name == u"ru" ? QLocale(QLocale::Russian, QLocale::Russia)
                         : QLocale(QLocale::English, QLocale::UnitedStates);
}

// A key that types `c`, as a keyboard of any layout sends it, to the focused control.
void type(QWidget* window, QChar c)
{
    QWidget* target = window->focusWidget();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &down);
    QApplication::sendEvent(target, &up);
}

// What the user saw.
struct Seen {
    int beeps = 0;
    QString text;            // the field's text after the entry
    std::uint32_t value = 0; // the register's value after the entry
    QStringList errors;      // error boxes on trying to leave the field
    bool focusKept = false;  // the field still has the focus after trying to leave
    QString textAfter;       // the field's text after trying to leave
    std::uint32_t valueAfter = 0;
    QString disagreement; // views that disagree with the register, or a value out of range
};

// Selects all in `field`, enters `input`, then clicks EdHex to leave.
Seen enter(Form* window, TBitRegister& r, CalcEdit* field, Edit* hex, int bits, Entry entry,
           const QString& input, test::Feedback& feedback)
{
    Seen seen;
    click(field);
    press(window, Qt::Key_A, Qt::ControlModifier);
    if (entry == Entry::Type) {
        for (const QChar c : input)
            type(window, c);
    } else {
        QGuiApplication::clipboard()->setText(input);
        press(window, Qt::Key_V, Qt::ControlModifier);
        if (entry == Entry::PasteThenBackspace)
            press(window, Qt::Key_Backspace);
    }
    QCoreApplication::processEvents();
    seen.beeps = feedback.beeps;
    seen.text = field->text();
    seen.value = r.Dword;
    seen.disagreement = test::disagreement(r, *field, *hex, bits, test::FieldShows::InRange);

    click(hex);
    QCoreApplication::processEvents();
    seen.errors = feedback.errors;
    seen.focusKept = window->focusWidget() == field;
    seen.textAfter = field->text();
    seen.valueAfter = r.Dword;
    if (seen.disagreement.isEmpty())
        seen.disagreement = test::disagreement(r, *field, *hex, bits, test::FieldShows::InRange);
    // Done with it: Esc writes the text anew from the value, so the focus may go.
    press(window, Qt::Key_Escape);
    return seen;
}

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::quietOffscreenWarnings(); }
    void cleanup();
    void entered_data();
    void entered();

private:
    // One input for the three fields. `text` is what the field holds afterwards, `number` what
    // it reads as (before the field's range applies; NaN for no number), `beeps` how many keys
    // or pastes were refused. `error` is the cleaned text the error box quotes when the focus
    // tries to leave, or empty when leaving is fine.
    static void row(const char* locale, Entry entry, const QString& input, int beeps,
                    const QString& text, double number, const QString& error = {});
    static void refused(const char* locale, Entry entry, const QString& input)
    {
        row(locale, entry, input, entry == Entry::Type ? int(input.size()) : 1, "0", 0);
    }
};

void TestBadInput::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestBadInput::row(const char* locale, Entry entry, const QString& input, int beeps,
                       const QString& text, double number, const QString& error)
{
    static const char* const how[] = {"paste", "paste+Backspace", "type"};
    for (const char* field : {"main", "byte", "word"}) {
        const QString name = QStringLiteral("%1 %2 %3 \"%4\"")
                                 .arg(locale, field, how[static_cast<int>(entry)], visible(input));
        QTest::newRow(qPrintable(name)) << QString(locale) << QString(field) << int(entry) << input
                                        << beeps << text << number << error;
    }
}

void TestBadInput::entered_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("error");

    const auto P = Entry::Paste;
    const auto B = Entry::PasteThenBackspace;
    const auto T = Entry::Type;
    const QString nbsp(QChar(0x00A0));

    // Empty, signs and separators alone.
    row("en", P, "", 0, "", 0);
    row("en", P, "-", 0, "-", 0);
    row("en", P, "-0", 0, "-0", 0);
    row("en", P, "+5", 0, "+5", 5);
    refused("en", P, "+"); // a plus alone is no number
    refused("ru", P, "+");
    refused("en", T, "+");
    row("en", T, "+5", 1, "5", 5);
    refused("en", P, ".");
    refused("ru", P, ".");
    row("en", P, ",", 0, ",", 0); // the English thousands separator alone: nothing to read
    refused("ru", P, ",");
    row("en", T, "-", 0, "-", 0);
    row("en", T, "-5", 1, "-", 0); // no negative number while typing
    refused("en", T, ".");
    row("en", T, ",", 0, ",", 0);
    refused("ru", T, ",");
    row("en", P, "-5", 0, "-5", -5); // a paste may be negative: it reads as the minimum

    // Grouping, in odd places and in both locales.
    row("en", P, "1,2,3", 0, "1,2,3", 123);
    refused("ru", P, "1,2,3");
    row("en", P, "12,34", 0, "12,34", 1234);
    row("ru", P, "12,34", 0, "12,34", 12.34);
    row("en", P, "1,234,567", 0, "1,234,567", 1234567);
    row("ru", P, "1" + nbsp + "234" + nbsp + "567", 0, "1" + nbsp + "234" + nbsp + "567", 1234567);
    row("ru", P, "1 234 567", 0, "1 234 567", 1234567);
    refused("en", P, "1 234");
    row("en", P, "1.234,5", 0, "1.234,5", 1.2345);
    refused("ru", P, "1.234,5");
    row("en", T, "1,2,3", 0, "1,2,3", 123);
    row("ru", T, "1,2,3", 3, "1,", 1);
    row("ru", T, "1 234", 0, "1 234", 1234);
    row("en", T, "1 234", 3, "1 ", 1);
    row("en", T, "00042", 0, "00042", 42);

    // Fractions: truncated while typed, rounded (halves away from zero) once the focus leaves.
    row("en", P, "1.5", 0, "1.5", 1.5);
    row("ru", P, "2,5", 0, "2,5", 2.5);
    row("en", P, "1.", 0, "1.", 1);

    // Exponents, infinities, not-a-number.
    row("en", P, "1e9", 0, "1e9", 1e9);
    row("ru", P, "1e9", 0, "1e9", 1e9);
    row("en", P, "1E+9", 0, "1E+9", 1e9);
    row("en", T, "1e9", 1, "19", 19); // "1e" is no number, so the e is refused
    refused("en", P, "1e400");
    refused("ru", P, "1e400");
    row("en", P, "1e-400", 0, "1e-400", 0);
    refused("en", P, "nan");
    refused("en", P, "NaN");
    refused("en", P, "inf");
    refused("en", P, "-inf");
    refused("en", P, "Infinity");
    refused("en", T, "nan");

    // What looks hexadecimal or binary.
    refused("en", P, "0x1F");
    refused("en", P, "FF");
    refused("en", P, "1F");
    refused("en", P, "0b101");
    row("en", T, "0x1F", 2, "01", 1);
    refused("en", T, "FF");

    // Digits of other scripts.
    refused("en", P, QStringLiteral("\u0661\u0662\u0663")); // Arabic-Indic
    refused("en", P, QStringLiteral("\u06F1\u06F2\u06F3")); // Extended Arabic-Indic
    refused("en", P, QStringLiteral("\uFF11\uFF12\uFF13")); // fullwidth
    refused("en", P, QStringLiteral("\u0967\u0968\u0969")); // Devanagari
    refused("en", T, QStringLiteral("\u0661\u0662"));
    refused("ru", T, QStringLiteral("\uFF11\uFF12"));

    // Very long input: a paste is cut to the field's ten characters, typing stops there.
    row("en", P, QString(10000, u'1'), 0, "1111111111", 1111111111);
    row("en", P, QString(10000, u'9'), 0, "9999999999", 9999999999.0);
    refused("en", P, QString(10000, u'x'));
    row("en", P, "12345678901", 0, "1234567890", 1234567890);
    row("en", T, QString(10000, u'1'), 9990, "1111111111", 1111111111);
    row("en", P, "4294967296", 0, "4294967296", 4294967296.0);

    // Control characters: blanks at the ends are dropped, anything inside is no number.
    row("en", P, "\t12", 0, "\t12", 12);
    row("en", P, "12\n", 0, "12\n", 12);
    row("en", P, "  42  ", 0, "  42  ", 42);
    refused("en", P, "1\n2");
    refused("en", P,
            QString::fromUtf16(u"1\0"
                               "2",
                               3));
    refused("en", P, QString::fromUtf16(u"\0", 1));

    // Invisible marks are no blanks.
    refused("en", P, QStringLiteral("\u200B12"));
    refused("en", P, QStringLiteral("12\uFEFF"));
    refused("en", P, QStringLiteral("\uFEFF12"));
    refused("en", P, QStringLiteral("\u200E12"));
    refused("ru", P, QStringLiteral("1\u200B234"));

    // Text that reads as no number only after an erasure: leaving it is refused with the error,
    // which quotes the text as read (the Russian point is a comma).
    row("en", B, "1e5", 0, "1e", noNumber, "1e");
    row("en", B, ".5", 0, ".", noNumber, ".");
    row("ru", B, ".5", 0, ".", noNumber, ",");
    row("en", B, "-.5", 0, "-.", noNumber, "-.");
    row("en", B, "1,5", 0, "1,", 1);
}

void TestBadInput::entered()
{
    QFETCH(QString, locale);
    QFETCH(QString, field);
    QFETCH(int, entry);
    QFETCH(QString, input);
    QFETCH(int, beeps);
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(QString, error);

    QLocale::setDefault(localeNamed(locale));
    test::Program program;
    test::Feedback feedback;
    QCoreApplication::processEvents();

    const int bits = field == u"main" ? 32 : field == u"byte" ? 8 : 16;
    Seen seen;
    if (field == u"main") {
        seen = enter(FMain, FMain->Register, FMain->CEdDec, FMain->EdHex, bits,
                     static_cast<Entry>(entry), input, feedback);
    } else {
        TFLaneEditor* dialog = field == u"byte" ? static_cast<TFLaneEditor*>(FByte) : FWord;
        test::whileShown(*dialog, [&] {
            seen = enter(dialog, dialog->Register, dialog->CEdDec, dialog->EdHex, bits,
                         static_cast<Entry>(entry), input, feedback);
            dialog->close();
        });
        click(field == u"byte" ? static_cast<QWidget*>(FMain->Button2) : FMain->Button6);
    }

    const std::uint32_t max = model::ones(bits);
    const double read = std::isnan(number) ? 0 : std::clamp(number, 0.0, double(max));
    const auto whileTyped = static_cast<std::uint32_t>(read);
    const std::uint32_t settled = model::settledValue(read, max);
    QCOMPARE(seen.disagreement, QString());
    QCOMPARE(seen.beeps, beeps);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.value, whileTyped);
    if (error.isEmpty()) {
        QCOMPARE(seen.errors, QStringList());
        QVERIFY(!seen.focusKept);
        QCOMPARE(seen.textAfter, QString::number(settled));
        QCOMPARE(seen.valueAfter, settled);
    } else {
        QCOMPARE(
            seen.errors,
            QStringList{QStringLiteral("'%1' is not a valid floating point value.").arg(error)});
        QVERIFY(seen.focusKept);
        QCOMPARE(seen.textAfter, text);
        QCOMPARE(seen.valueAfter, whileTyped);
    }
}

TAVREL_TEST_MAIN(TestBadInput)
#include "test_bad_input.moc"
