// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The numeric field's text rules as plain functions of text and separators, so that they can be
// tested as tables and fuzzed without a widget.

#include <QChar>
#include <QString>

#include <optional>

class QLocale;

namespace tavrel::numtext {

struct Separators {
    QChar group;   // thousands separator: ',' in English, U+00A0 in Russian
    QChar decimal; // '.' in English, ',' in Russian
};

[[nodiscard]] Separators separatorsOf(const QLocale& locale);

// The text as read: blanks at both ends and every thousands separator dropped (where that is a
// kind of space, as U+00A0 in Russian, every space counts as one), '.' and ',' that are not the
// thousands separator turned into the decimal separator.
[[nodiscard]] QString clean(const QString& text, Separators seps);

// Reads cleaned text: an optional sign, digits with at most one decimal separator, then an
// optional exponent (E or e, optional sign, digits); ASCII digits only. Empty reads 0, "-" reads
// -0; "+" alone does not parse. Anything else, and any result too large to be a finite number,
// does not parse; a result too small for a double reads as 0.
[[nodiscard]] std::optional<double> parse(const QString& cleaned, Separators seps);

[[nodiscard]] double clamp(double value, double minValue, double maxValue);

// The number rounded to `decimals` places (halves away from zero), without grouping, with the
// locale's decimal separator and no trailing zeros after it.
[[nodiscard]] QString formatPlain(double value, int decimals, Separators seps);

// The number as the unfocused field paints it: thousands grouped, up to two decimals (",0.##").
[[nodiscard]] QString formatGrouped(double value, Separators seps);

struct TypingLimits {
    double minValue = 0;
    double maxValue = 0;
    int decimals = 0;
};

// Whether a printable key may turn the text into `text`: it must parse once cleaned, hold no
// more than `decimals` characters of any kind (an exponent counts) after a decimal separator
// and, while the range is non-negative (minValue >= 0 and maxValue > 0), not be negative; a lone
// "-" passes. No upper bound is checked: the field clamps when read.
[[nodiscard]] bool mayType(const QString& text, const TypingLimits& limits, Separators seps);

} // namespace tavrel::numtext
