// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The numeric field's text rules, per call: what each keystroke, push and paint of the decimal
// field costs in them. English and Russian separators; the field's own texts as inputs.
//
//   tavrel_numtext_bench [Google Benchmark flags]   (see run_numtext.sh)

#include "numeric/numeric_text.h"

#include <benchmark/benchmark.h>

#include <QLocale>

using namespace tavrel;

namespace {

const numtext::Separators english{u',', u'.'};
const numtext::Separators russian{QChar(0x00A0), u','};

QString nbsp(QString text)
{
    return text.replace(' ', QChar(0x00A0));
}

void Clean(benchmark::State& state, const QString& text, numtext::Separators seps)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::clean(text, seps));
}
BENCHMARK_CAPTURE(Clean, plain_max, QStringLiteral("4294967295"), english);
BENCHMARK_CAPTURE(Clean, grouped_en, QStringLiteral("4,294,967,295"), english);
BENCHMARK_CAPTURE(Clean, grouped_ru, nbsp(QStringLiteral("4 294 967 295")), russian);
BENCHMARK_CAPTURE(Clean, padded_decimal, QStringLiteral("  12,345.67 "), english);

void Parse(benchmark::State& state, const QString& cleaned, numtext::Separators seps)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::parse(cleaned, seps));
}
BENCHMARK_CAPTURE(Parse, zero, QStringLiteral("0"), english);
BENCHMARK_CAPTURE(Parse, max, QStringLiteral("4294967295"), english);
BENCHMARK_CAPTURE(Parse, decimal_ru, QStringLiteral("12345,67"), russian);
BENCHMARK_CAPTURE(Parse, exponent, QStringLiteral("-1.5e-3"), english);
BENCHMARK_CAPTURE(Parse, invalid, QStringLiteral("12a"), english);

// What reading the field's value does: clean, then parse.
void ReadValue(benchmark::State& state, const QString& text, numtext::Separators seps)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::parse(numtext::clean(text, seps), seps));
}
BENCHMARK_CAPTURE(ReadValue, max, QStringLiteral("4294967295"), english);

void MayType(benchmark::State& state, const QString& text, numtext::TypingLimits limits)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::mayType(text, limits, english));
}
BENCHMARK_CAPTURE(MayType, digits, QStringLiteral("429496729"),
                  numtext::TypingLimits{0, 4294967295.0, 0});
BENCHMARK_CAPTURE(MayType, decimals_refused, QStringLiteral("12.345"),
                  numtext::TypingLimits{0, 4294967295.0, 2});
BENCHMARK_CAPTURE(MayType, lone_minus, QStringLiteral("-"), numtext::TypingLimits{-10, 10, 0});

void FormatPlain(benchmark::State& state, double value, int decimals, numtext::Separators seps)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::formatPlain(value, decimals, seps));
}
BENCHMARK_CAPTURE(FormatPlain, zero, 0.0, 0, english);
BENCHMARK_CAPTURE(FormatPlain, max, 4294967295.0, 0, english);
BENCHMARK_CAPTURE(FormatPlain, decimals_ru, 1234.5678, 2, russian);

void FormatGrouped(benchmark::State& state, double value, numtext::Separators seps)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::formatGrouped(value, seps));
}
BENCHMARK_CAPTURE(FormatGrouped, zero, 0.0, english);
BENCHMARK_CAPTURE(FormatGrouped, max_en, 4294967295.0, english);
BENCHMARK_CAPTURE(FormatGrouped, max_ru, 4294967295.0, russian);

// The field asks its locale for the separators on every read and paint.
void SeparatorsOf(benchmark::State& state)
{
    const QLocale locale;
    for (auto _ : state)
        benchmark::DoNotOptimize(numtext::separatorsOf(locale));
}
BENCHMARK(SeparatorsOf);

} // namespace

BENCHMARK_MAIN();
