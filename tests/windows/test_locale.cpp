// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The decimal field in the user's regional format, as Windows gives it: run where that format's
// decimal separator is not a point (CTest runs it with a Russian one, from LANG=ru_RU.UTF-8),
// the calculator types the format's separator and the field groups thousands with the format's
// own.

#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/calc_edit.h"
#include "platform/calculator_popup.h"
#include "platform/edit.h"
#include "support/program.h"
#include "support/test_app.h"

#include <QTest>
#include <QToolButton>

#include <optional>

#include <windows.h>

using namespace tavrel;
using tavrel::test::Program;

namespace {

// One setting of the user's regional format, as Windows reports it to any program.
QString userFormat(LCTYPE setting)
{
    wchar_t value[LOCALE_NAME_MAX_LENGTH];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, setting, value, std::size(value));
    return length > 0 ? QString::fromWCharArray(value, length - 1) : QString();
}

} // namespace

class TestLocale : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program.emplace(); }
    void cleanup() { m_program.reset(); }

    void formatIsNotThePoint();
    void calculatorTypesTheSeparator();
    void fieldGroupsThousands();

private:
    std::optional<Program> m_program;
};

// What the checks below are against: with a point, they could not tell the user's format from
// the one a program gets without asking.
void TestLocale::formatIsNotThePoint()
{
    QVERIFY2(userFormat(LOCALE_SDECIMAL) != QLatin1String("."),
             "no regional format with a decimal comma: run with LANG=ru_RU.UTF-8, generated "
             "on the host (locale-gen)");
}

void TestLocale::calculatorTypesTheSeparator()
{
    const QString separator = userFormat(LOCALE_SDECIMAL);
    CalcEdit* field = FMain->CEdDec;
    field->openCalculator();
    CalculatorPopup* calculator = field->calculator();
    QVERIFY(calculator);
    QTRY_VERIFY(calculator->isVisible());
    auto* key = calculator->findChild<QToolButton*>("calcKey_Decimal");
    QVERIFY(key);
    QCOMPARE(key->text(), separator);
    for (const Calculator::Key pressed :
         {Calculator::Key::Digit1, Calculator::Key::Decimal, Calculator::Key::Digit5})
        calculator->press(pressed);
    QCOMPARE(calculator->displayText(), "1" + separator + "5");
    QTest::keyClick(calculator, Qt::Key_Escape);
    QTRY_VERIFY(!calculator->isVisible());
}

void TestLocale::fieldGroupsThousands()
{
    const QString group = userFormat(LOCALE_STHOUSAND);
    QVERIFY(!group.isEmpty());
    FMain->EdHex->setFocus();
    FMain->CEdDec->setValue(4294967295.0);
    QCOMPARE(FMain->CEdDec->paintedText(), QStringList({"4", "294", "967", "295"}).join(group));
}

TAVREL_TEST_MAIN(TestLocale)
#include "test_locale.moc"
