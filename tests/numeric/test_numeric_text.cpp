// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/numeric_text.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

using tavrel::numtext::Separators;

namespace {

// Given by its code because on screen it cannot be told from an ordinary space.
const QChar nbsp(0x00A0);

// Fixed locales keep the results independent of the machine's settings. Any name but "ru" means US
// English, so a further locale in the rows needs its own branch here first.
QLocale localeNamed(const QString& name)
{
    return name == u"ru" ? QLocale(QLocale::Russian, QLocale::Russia)
                         : QLocale(QLocale::English, QLocale::UnitedStates);
}

Separators separatorsNamed(const QString& name)
{
    return tavrel::numtext::separatorsOf(localeNamed(name));
}

// Row names show U+00A0 as "_" and other invisible characters by their code, so that a failing
// row can be told from its neighbours.
QString rowName(const QString& locale, const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (c == nbsp)
            shown += u'_';
        else if (c.unicode() < 0x20 || c.isSurrogate())
            shown += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return locale + ": \"" + shown + '"';
}

} // namespace

// Qt Test runs a slot once for each row its "_data" partner adds, and a slot without a partner
// once. Most checks send text through clean before parse, since parse expects the separators
// already tidied; those that call parse directly use text with nothing to clean.
class TestNumericText : public QObject {
    Q_OBJECT

private slots:
    void separators_data();
    void separators();
    void clean_data();
    void clean();
    void parse_data();
    void parse();
    void parseSurvivesGarbage();
    void clampKeepsRange();
    void formatPlain_data();
    void formatPlain();
    void wholeNumbersEveryWay_data();
    void wholeNumbersEveryWay();
    void formatGrouped_data();
    void formatGrouped();
    void groupedTextReadsBack_data();
    void groupedTextReadsBack();
    void mayType_data();
    void mayType();
};

void TestNumericText::separators_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<QChar>("decimal");

    QTest::newRow("en") << "en" << QChar(u',') << QChar(u'.');
    // Qt 6.4 gives the no-break space, not U+202F.
    QTest::newRow("ru") << "ru" << nbsp << QChar(u',');
}

// The expected texts of the other tests are built on these separators. If Qt's locale data
// changes, this test shows the cause behind their failures.
void TestNumericText::separators()
{
    QFETCH(QString, locale);
    QFETCH(QChar, group);
    QFETCH(QChar, decimal);

    const Separators seps = separatorsNamed(locale);
    QCOMPARE(seps.group, group);
    QCOMPARE(seps.decimal, decimal);
}

void TestNumericText::clean_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const auto row = [](const QString& locale, const QString& text, const QString& expected) {
        QTest::newRow(qPrintable(rowName(locale, text))) << locale << text << expected;
    };
    // Whitespace around the number goes, tabs and line ends included, as pasted text may bring
    // them.
    row("en", "  12 ", "12");
    row("en", "\t12\r\n", "12");
    row("en", "1,234.5", "1234.5");
    // Group separators are dropped wherever they stand, with no check that they part groups of
    // three. So ",5" becomes 5 in English, not 0.5.
    row("en", "1,2,3", "123");
    row("en", ",5", "5");
    // An ordinary space inside the number groups nothing in English. It is left in place, and
    // parse then refuses the text.
    row("en", "1 000", "1 000");
    row("en", "-1.5e3", "-1.5e3");
    row("en", "", "");
    row("en", "   ", "");
    row("ru", "1" + QString(nbsp) + "000", "1000");
    // In Russian an ordinary space and the narrow U+202F are dropped just like the locale's own
    // no-break space.
    row("ru", "1 000", "1000");
    row("ru", QStringLiteral("1\u202F000"), "1000");
    row("ru", QString(nbsp) + "12" + QString(nbsp), "12");
    // The dot is taken for the decimal comma in Russian. That can leave two commas, as "1.2,3"
    // does below, and parse refuses such text.
    row("ru", "1.5", "1,5");
    row("ru", "1,5", "1,5");
    row("ru", "1.2,3", "1,2,3");
}

void TestNumericText::clean()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(tavrel::numtext::clean(text, separatorsNamed(locale)), expected);
}

// Rows hold text as typed; the field always cleans before it reads.
void TestNumericText::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<double>("value");

    const auto row = [](const QString& locale, const QString& text, bool parses, double value) {
        QTest::newRow(qPrintable(rowName(locale, text))) << locale << text << parses << value;
    };
    // These texts must read alike in both locales. The dot in "+.5" does too, because clean turns
    // it into a comma for Russian.
    for (const QString locale : {"en", "ru"}) {
        // An empty text is the number zero, not a failure, so a cleared field has a value.
        row(locale, "", true, 0.0);
        row(locale, "-", true, -0.0);
        // A lone minus begins a negative number; a lone plus is no number, as any other text.
        row(locale, "+", false, 0.0);
        row(locale, " + ", false, 0.0);
        row(locale, "+0", true, 0.0);
        row(locale, "+.5", true, 0.5);
        row(locale, "-0", true, -0.0);
        row(locale, "0", true, 0.0);
        row(locale, "4294967295", true, 4294967295.0);
        row(locale, "-17", true, -17.0);
        row(locale, "+17", true, 17.0);
        row(locale, "007", true, 7.0);
        row(locale, "1e9", true, 1e9);
        row(locale, "2E3", true, 2000.0);
        row(locale, "2e+3", true, 2000.0);
        row(locale, "-25e-1", true, -2.5);
        // Too large a number is refused, but one too small for a double reads as zero and keeps
        // its sign: -1e-400 gives -0.0.
        row(locale, "1e400", false, 0.0);
        row(locale, "-1e400", false, 0.0);
        row(locale, "1e-400", true, 0.0);
        row(locale, "-1e-400", true, -0.0);
        // An exponent needs at least one digit after its sign, and a digit before the "e".
        row(locale, "1e", false, 0.0);
        row(locale, "1e+", false, 0.0);
        row(locale, "1e-", false, 0.0);
        row(locale, "e5", false, 0.0);
        row(locale, "1e5e5", false, 0.0);
        // The C library's strtod would accept these words and the hexadecimal form below; here
        // they are no numbers.
        row(locale, "nan", false, 0.0);
        row(locale, "inf", false, 0.0);
        row(locale, "-inf", false, 0.0);
        row(locale, "0x1F", false, 0.0);
        // Only the ASCII digits count. These are digits of other scripts or widths, which Unicode
        // also classes as decimal digits.
        row(locale, QStringLiteral("\u0661\u0662\u0663"), false, 0.0);
        row(locale, QStringLiteral("\uFF11\uFF12"), false, 0.0);
        row(locale, "  42  ", true, 42.0);
        row(locale, "--1", false, 0.0);
        row(locale, "+-1", false, 0.0);
        row(locale, "1-", false, 0.0);
        row(locale, "12a", false, 0.0);
        // A control character or half of a surrogate pair spoils the number wherever it stands.
        row(locale, "1\x01", false, 0.0);
        row(locale, QString(QChar(0xD800)) + "1", false, 0.0);
        row(locale, "1" + QString(QChar(0xDC00)), false, 0.0);
    }
    // The decimal separator needs a digit on at least one side: "5." and ".5" are numbers, "." and
    // "-." are not.
    row("en", ".", false, 0.0);
    row("en", ",", true, 0.0); // a group separator alone is dropped, leaving nothing
    row("en", "-.", false, 0.0);
    row("en", "5.", true, 5.0);
    row("en", ".5", true, 0.5);
    row("en", "-.5", true, -0.5);
    row("en", "0.1", true, 0.1);
    row("en", "1.5e-3", true, 1.5e-3);
    // An exponent may follow the bare separator: 5 times 100 is 500.
    row("en", "5.e2", true, 500.0);
    row("en", "1.2.3", false, 0.0);
    row("en", "1,2,3", true, 123.0);
    row("en", "1,234.5", true, 1234.5);
    row("en", "1 000", false, 0.0);
    row("ru", ",", false, 0.0);
    // Clean makes this a comma, the Russian decimal separator, and alone it is no number. The
    // English "," above is a group separator and vanishes, which leaves the empty text and so
    // zero.
    row("ru", ".", false, 0.0);
    row("ru", "5,", true, 5.0);
    row("ru", ",5", true, 0.5);
    row("ru", "0,1", true, 0.1);
    row("ru", "1.5", true, 1.5);
    row("ru", "1,2,3", false, 0.0);
    row("ru", "1" + QString(nbsp) + "000", true, 1000.0);
    row("ru", "4" + QString(nbsp) + "294" + QString(nbsp) + "967" + QString(nbsp) + "295", true,
        4294967295.0);
    row("ru", "1 000,5", true, 1000.5);
}

void TestNumericText::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(double, value);

    const Separators seps = separatorsNamed(locale);
    const std::optional<double> read =
        tavrel::numtext::parse(tavrel::numtext::clean(text, seps), seps);
    // This comes first because an empty optional must not be read. In the rows that do not parse,
    // the 0.0 is only a filler and is not compared.
    QCOMPARE(read.has_value(), parses);
    if (parses) {
        QCOMPARE(*read, value);
        // -0.0 equals 0.0 in the comparison above, so only this line tells "-" and "-0" from "0".
        QCOMPARE(std::signbit(*read), std::signbit(value));
    }
}

void TestNumericText::parseSurvivesGarbage()
{
    const Separators seps = separatorsNamed("en");

    // As a whole number a million nines is far beyond the largest double, about 1.8e308, and must
    // be refused.
    const QString manyDigits(1'000'000, u'9');
    QVERIFY(!tavrel::numtext::parse(manyDigits, seps));
    // The same digits after the point are harmless: they come so near to 1 that the double is 1.
    // The length of a text alone must not decide.
    const std::optional<double> nearlyOne = tavrel::numtext::parse("." + manyDigits, seps);
    QVERIFY(nearlyOne);
    QCOMPARE(*nearlyOne, 1.0);
    // The 1 stands at decimal place 1,000,001, far below the smallest double, so the number is
    // zero and not an error.
    const std::optional<double> tiny =
        tavrel::numtext::parse("." + QString(1'000'000, u'0') + "1", seps);
    QVERIFY(tiny);
    QCOMPARE(*tiny, 0.0);
    QVERIFY(!tavrel::numtext::parse("1e" + manyDigits, seps));
    // The exponent that overflowed with 1 before it changes nothing here, since zero times any
    // power of ten is zero.
    const std::optional<double> zero = tavrel::numtext::parse("0e" + manyDigits, seps);
    QVERIFY(zero);
    QCOMPARE(*zero, 0.0);

    // Whatever comes in, the answer is a finite number or none.
    const QChar alphabet[] = {u'0',          u'1',          u'9',  u'.', u',', u'-',
                              u'+',          u'e',          u'E',  u' ', nbsp, QChar(0xD800),
                              QChar(0xDC00), QChar(0x0000), u'\t', u'x'};
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // The bound itself is excluded: lengths run from 0 to 11, the empty text included.
        const int length = random.bounded(12);
        for (int k = 0; k < length; ++k)
            text += alphabet[random.bounded(int(std::size(alphabet)))];
        const std::optional<double> read =
            tavrel::numtext::parse(tavrel::numtext::clean(text, seps), seps);
        if (read)
            QVERIFY2(std::isfinite(*read), qPrintable(text));
    }
}

void TestNumericText::clampKeepsRange()
{
    QCOMPARE(tavrel::numtext::clamp(300, 0, 255), 255.0);
    QCOMPARE(tavrel::numtext::clamp(-5, 0, 255), 0.0);
    // A number within the range comes back untouched; clamp does not round it.
    QCOMPARE(tavrel::numtext::clamp(17.5, 0, 255), 17.5);
    QCOMPARE(tavrel::numtext::clamp(-20, -10, 10), -10.0);
}

void TestNumericText::formatPlain_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    const auto row = [](const QString& locale, const char* name, double value, int decimals,
                        const QString& expected) {
        QTest::newRow(qPrintable(locale + ": " + QLatin1String(name)))
            << locale << value << decimals << expected;
    };
    row("en", "3.5 to 0 places", 3.5, 0, "4");
    // Halves round away from zero, on both sides: 2.5 gives 3 and -2.5 gives -3, where rounding to
    // even would give 2 and -2.
    row("en", "2.5 to 0 places", 2.5, 0, "3");
    row("en", "-2.5 to 0 places", -2.5, 0, "-3");
    row("en", "0.5 to 0 places", 0.5, 0, "1");
    row("en", "0.4 to 0 places", 0.4, 0, "0");
    // What rounds to zero is shown without a minus, and so is -0.0 itself.
    row("en", "-0.4 to 0 places", -0.4, 0, "0");
    row("en", "-0", -0.0, 0, "0");
    row("en", "-0 to 2 places", -0.0, 2, "0");
    row("en", "1.25 to 1 place", 1.25, 1, "1.3");
    row("en", "-1.25 to 1 place", -1.25, 1, "-1.3");
    // The double nearest to 2.675 lies slightly below it, and rounding its exact binary value
    // would give 2.67. The number is rounded as it is written in decimal. The same holds for 9.995
    // below.
    row("en", "2.675 to 2 places", 2.675, 2, "2.68");
    row("en", "0.005 to 2 places", 0.005, 2, "0.01");
    row("en", "0.0049 to 2 places", 0.0049, 2, "0");
    // The carry runs through to 10.00, and then the zeros after the separator are dropped with the
    // separator itself.
    row("en", "9.995 to 2 places", 9.995, 2, "10");
    row("en", "999.96 to 1 place", 999.96, 1, "1000");
    row("en", "123.456 to 2 places", 123.456, 2, "123.46");
    // The places are an upper limit, not a fixed width, so no zeros are added.
    row("en", "1.5 to 3 places", 1.5, 3, "1.5");
    row("en", "7 to 3 places", 7.0, 3, "7");
    row("en", "1e-7 to 2 places", 1e-7, 2, "0");
    row("en", "4294967295", 4294967295.0, 0, "4294967295");
    row("en", "4294967295 to 2 places", 4294967295.0, 2, "4294967295");
    row("en", "4294967294.5", 4294967294.5, 0, "4294967295");
    // Large numbers are written out without an exponent. This one is also beyond any 64-bit
    // integer, so it cannot be printed by way of one.
    row("en", "1e20", 1e20, 0, "100000000000000000000");
    row("en", "-1e20", -1e20, 0, "-100000000000000000000");
    row("en", "1234567.125 to 3 places", 1234567.125, 3, "1234567.125");
    row("ru", "1.5 to 2 places", 1.5, 2, "1,5");
    // Plain text has no group separators in Russian either.
    row("ru", "4294967295", 4294967295.0, 0, "4294967295");
    row("ru", "-2.5 to 0 places", -2.5, 0, "-3");
}

void TestNumericText::formatPlain()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    QCOMPARE(tavrel::numtext::formatPlain(value, decimals, separatorsNamed(locale)), expected);
}

// Whole numbers take a shorter road than other numbers, both ways; around the ends of that road
// they must read and print as the same number written with a fraction or an exponent does.
void TestNumericText::wholeNumbersEveryWay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");

    const auto row = [](const char* name, const char* text, const char* printed) {
        QTest::newRow(name) << QString(text) << QString(printed);
    };
    row("0", "0", "0");
    row("-0", "-0", "0");
    row("-7", "-7", "-7");
    // Leading zeros lengthen the text but not the number.
    row("leading zeros", "000000000000012", "12");
    row("2^32-1", "4294967295", "4294967295");
    row("15 digits", "999999999999999", "999999999999999");
    row("16 digits", "1000000000000001", "1000000000000001");
    // Up to 2^53 each whole number has a double of its own. The rows on both sides of that limit
    // check that no digit changes there.
    row("2^53-1", "9007199254740991", "9007199254740991");
    row("-(2^53-1)", "-9007199254740991", "-9007199254740991");
    row("2^53", "9007199254740992", "9007199254740992");
    // From 2^53 on, doubles stand two apart, so 2^53+2 is exact while 2^53+1 would not be.
    row("2^53+2", "9007199254740994", "9007199254740994");
    // Beyond 2^53 a double stands for many whole numbers and prints as the shortest of them.
    row("2^60", "1152921504606846976", "1152921504606847000");
}

void TestNumericText::wholeNumbersEveryWay()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);

    const Separators seps = separatorsNamed("en");
    const std::optional<double> plain = tavrel::numtext::parse(text, seps);
    QVERIFY(plain);
    // Each spelling has the same value as the plain digits but a fraction or an exponent as well.
    // For "-0" the sign must survive in all of them.
    for (const QString& written : {text + ".0", text + "e0", text + ".000e+0"}) {
        const std::optional<double> other = tavrel::numtext::parse(written, seps);
        QVERIFY2(other, qPrintable(written));
        QCOMPARE(*plain, *other);
        QCOMPARE(std::signbit(*plain), std::signbit(*other));
    }
    QCOMPARE(tavrel::numtext::formatPlain(*plain, 0, seps), printed);
    // A whole number has no places to fill, so allowing two must not change its text.
    QCOMPARE(tavrel::numtext::formatPlain(*plain, 2, seps), printed);
}

void TestNumericText::formatGrouped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const auto row = [](const QString& locale, const char* name, double value,
                        const QString& expected) {
        QTest::newRow(qPrintable(locale + ": " + QLatin1String(name)))
            << locale << value << expected;
    };
    row("en", "4294967295", 4294967295.0, "4,294,967,295");
    row("en", "1234.5", 1234.5, "1,234.5");
    row("en", "0", 0.0, "0");
    row("en", "-0", -0.0, "0");
    row("en", "100", 100.0, "100");
    row("en", "1000", 1000.0, "1,000");
    // Six digits need one separator: none may stand before the first group, nor after the minus of
    // a negative number.
    row("en", "123456", 123456.0, "123,456");
    // Rounding to two places comes before grouping. 999.999 becomes 1000, which has a fourth digit
    // and so needs a separator that 999 does not.
    row("en", "999.999", 999.999, "1,000");
    row("en", "0.125", 0.125, "0.13");
    row("en", "-0.001", -0.001, "0");
    row("en", "-1234567.891", -1234567.891, "-1,234,567.89");
    row("ru", "4294967295", 4294967295.0,
        "4" + QString(nbsp) + "294" + QString(nbsp) + "967" + QString(nbsp) + "295");
    row("ru", "1234.5", 1234.5, "1" + QString(nbsp) + "234,5");
    row("ru", "0", 0.0, "0");
    row("ru", "0.5", 0.5, "0,5");
}

void TestNumericText::formatGrouped()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(tavrel::numtext::formatGrouped(value, separatorsNamed(locale)), expected);
}

void TestNumericText::groupedTextReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");

    for (const QString locale : {"en", "ru"}) {
        // The values have two decimal places at most, because formatGrouped shows no more; 0.125
        // would read back as 0.13.
        for (const double value : {0.0, 1.0, 999.0, 1000.0, 65535.0, 1234567.25, 4294967295.0,
                                   -4294967295.0, 0.01, 1e15}) {
            // Seventeen digits tell the values apart in full; the default six would show
            // 4294967295 as 4.29497e+09.
            QTest::newRow(qPrintable(locale + ": " + QString::number(value, 'g', 17)))
                << locale << value;
        }
    }
}

// What the unfocused field shows must read back as the same number when the user copies it.
void TestNumericText::groupedTextReadsBack()
{
    QFETCH(QString, locale);
    QFETCH(double, value);

    const Separators seps = separatorsNamed(locale);
    const QString shown = tavrel::numtext::formatGrouped(value, seps);
    // Clean has to come first, since it takes out the group separators that formatGrouped put in.
    const std::optional<double> read =
        tavrel::numtext::parse(tavrel::numtext::clean(shown, seps), seps);
    QVERIFY2(read, qPrintable(shown));
    QCOMPARE(*read, value);
}

void TestNumericText::mayType_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("allowed");

    const auto row = [](const QString& locale, const QString& text, double minValue,
                        double maxValue, int decimals, bool allowed) {
        // The limits belong in the name because the same text stands in several rows with
        // different limits and answers, as "-5" does.
        const QString name = rowName(locale, text) + " in " + QString::number(minValue) + ".." +
                             QString::number(maxValue) + ", " + QString::number(decimals) +
                             " places";
        QTest::newRow(qPrintable(name))
            << locale << text << minValue << maxValue << decimals << allowed;
    };
    for (const QString locale : {"en", "ru"}) {
        // Typing 123 into an empty byte field, one key at a time.
        row(locale, "1", 0, 255, 0, true);
        row(locale, "12", 0, 255, 0, true);
        row(locale, "123", 0, 255, 0, true);
        // Too large a number may be typed: the upper bound is not checked here. Clamp is the
        // function that would bring 999 down to 255.
        row(locale, "999", 0, 255, 0, true);
        row(locale, "", 0, 255, 0, true);
        // A minus is let in even where negative numbers are not, since alone or before a zero it
        // still reads as zero.
        row(locale, "-", 0, 255, 0, true);
        row(locale, "-0", 0, 255, 0, true);
        // A lone plus does not parse, so it is refused whatever the range, while "+5" as a whole
        // is accepted.
        row(locale, "+", 0, 255, 0, false);
        row(locale, "+", -10, 10, 0, false);
        row(locale, "+5", 0, 255, 0, true);
        row(locale, "-5", 0, 255, 0, false);
        row(locale, "5-", 0, 255, 0, false);
        row(locale, "a", 0, 255, 0, false);
        row(locale, "1a", 0, 255, 0, false);
        // Text that does not parse is refused, so "1e" cannot stand even as a step on the way to
        // "1e5"; the whole text in one go is accepted.
        row(locale, "1e", 0, 255, 0, false);
        row(locale, "1e5", 0, 255, 0, true);
        row(locale, " 12", 0, 255, 0, true);
        row(locale, "-5", -10, 10, 0, true);
        row(locale, "-", -10, 10, 0, true);
        row(locale, "-5", -10, 0, 0, true);
        // A range that starts above zero is unsigned as well, so a negative number is refused.
        row(locale, "-1", 5, 10, 0, false);
        // Nothing positive allowed: the range does not count as unsigned.
        row(locale, "-5", 0, 0, 0, true);
        // Whatever follows the decimal separator counts against the places, an exponent too.
        row(locale, "1.e5", 0, 255, 0, false);
        // The number is within the range here, which leaves the places as the reason: "E5" is two
        // characters after the separator, and none are allowed.
        row(locale, "1.E5", 0, 4294967295.0, 0, false);
        // Two characters, "e3", fit in two places. The "5e3" and "e-3" of the next rows are three
        // and do not.
        row(locale, "1.e3", 0, 100000, 2, true);
        row(locale, "1.5e3", 0, 100000, 2, false);
        row(locale, "1.e-3", 0, 100000, 2, false);
    }
    // The separator alone is accepted even with no places allowed; only what follows it counts.
    row("en", "12.", 0, 255, 0, true);
    row("en", "12.5", 0, 255, 0, false);
    row("en", "1.5e3", 0, 255, 0, false);
    row("en", "0.5", 0, 100, 2, true);
    row("en", ".5", 0, 100, 2, true);
    row("en", "0.25", 0, 100, 2, true);
    row("en", "0.255", 0, 100, 2, false);
    // This is still zero and may stand, but the digit in the next row makes it a negative number,
    // which the range excludes.
    row("en", "-0.", 0, 100, 2, true);
    row("en", "-0.5", 0, 100, 2, false);
    row("en", "-5.25", -10, 10, 2, true);
    row("en", "-5.255", -10, 10, 2, false);
    row("en", ".", 0, 100, 2, false);
    row("en", "1.2.", 0, 100, 2, false);
    row("en", "1,5", 0, 100, 2, true); // the group separator: reads 15
    row("ru", "12,", 0, 255, 0, true);
    row("ru", "12,5", 0, 255, 0, false);
    row("ru", "0,25", 0, 100, 2, true);
    row("ru", "0,255", 0, 100, 2, false);
    row("ru", "1.5", 0, 100, 2, true);
    // The dot stands for the decimal comma, so this has three places and not a group of three
    // digits.
    row("ru", "1.234", 0, 100, 2, false);
    row("ru", ",", 0, 100, 2, false);
    row("ru", "-5,25", -10, 10, 2, true);
    // The comma is the decimal separator here, so "e5" takes two places where none are allowed.
    row("ru", "1,e5", 0, 255, 0, false);
    // In English ',' groups thousands: "1,e5" reads as 1e5, with no decimal separator at all.
    row("en", "1,e5", 0, 255, 0, true);
    // The no-break space is dropped and the text reads 1000, which may be typed although it is
    // above 255.
    row("ru", "1" + QString(nbsp) + "000", 0, 255, 0, true);
    // Where the group separator is a no-break space, an ordinary one typed for it groups too.
    row("ru", "1 000", 0, 65535, 0, true);
    // The space stays in English, and the text does not parse.
    row("en", "1 000", 0, 65535, 0, false);
}

void TestNumericText::mayType()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(int, decimals);
    QFETCH(bool, allowed);

    const tavrel::numtext::TypingLimits limits{minValue, maxValue, decimals};
    // The text goes in as typed, without clean before it, so mayType has to deal with outer spaces
    // and group separators itself.
    QCOMPARE(tavrel::numtext::mayType(text, limits, separatorsNamed(locale)), allowed);
}

// Needs no display: the tests handle text and numbers only, and QLocale works without a GUI
// application.
QTEST_GUILESS_MAIN(TestNumericText)
#include "test_numeric_text.moc"
