// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numeric/numeric_text.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace tavrel::numtext {

namespace {

// 2^53: every whole number below it is exact in a double.
constexpr double exactWholeLimit = 9007199254740992.0;

// Qt hands separators out as strings, since a few locales would need more than one UTF-16 unit;
// every locale this program ships for uses a single character.
QChar firstOr(const QString& text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits appended to `out` (as ASCII) from position `i` on; returns how many there were.
std::size_t takeDigits(const QString& text, qsizetype& i, std::string& out)
{
    const qsizetype start = i;
    while (i < text.size() && isAsciiDigit(text[i])) {
        out += static_cast<char>(text[i].unicode());
        ++i;
    }
    return static_cast<std::size_t>(i - start);
}

// A decimal number rounded for display: sign, digits before the point (no leading zeros, at
// least one) and digits after it (no trailing zeros).
struct RoundedDigits {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Works on the shortest decimal text that reads back as `value`, not on the binary value, so
// that 2.675 rounds to 2.68 as the user who typed it expects, and so that large integers keep
// every digit.
RoundedDigits roundDigits(double value, int decimals)
{
    // A whole number below 2^53 is its own shortest text, so its digits come from integer
    // arithmetic: the values the fields show every time leave the floating-point conversion,
    // and its share of memory, untouched.
    if (const double magnitude = std::fabs(value); magnitude < exactWholeLimit) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            char buffer[20];
            const auto converted = std::to_chars(buffer, buffer + sizeof buffer, whole);
            RoundedDigits result;
            result.whole.assign(buffer, converted.ptr);
            result.negative = std::signbit(value) && whole != 0;
            return result;
        }
    }

    const auto places = static_cast<std::size_t>(std::max(decimals, 0));

    char buffer[32];
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                         std::chars_format::scientific);
    const std::string text(buffer, converted.ptr);
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            digits += text[i];
    }
    // The first digit stands for 10^exponent, so `point` digits lie before the decimal point.
    long point = std::stol(text.substr(e + 1)) + 1;
    if (point < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const auto wholeSize = static_cast<std::size_t>(point);
    if (digits.size() < wholeSize)
        digits.append(wholeSize - digits.size(), '0');

    std::size_t fractionSize = digits.size() - wholeSize;
    if (fractionSize > places) {
        const bool up = digits[wholeSize + places] >= '5';
        fractionSize = places;
        digits.resize(wholeSize + places);
        if (up) {
            auto k = digits.size();
            while (k > 0 && digits[k - 1] == '9')
                digits[--k] = '0';
            if (k == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[k - 1];
        }
    }

    RoundedDigits result;
    result.whole = digits.substr(0, digits.size() - fractionSize);
    result.fraction = digits.substr(result.whole.size());
    while (!result.fraction.empty() && result.fraction.back() == '0')
        result.fraction.pop_back();
    const auto firstSignificant = result.whole.find_first_not_of('0');
    result.whole.erase(0, std::min(firstSignificant, result.whole.size() - 1));
    // -0, and negatives that round to zero, read as plain 0.
    result.negative = std::signbit(value) && (result.whole != "0" || !result.fraction.empty());
    return result;
}

QString compose(const RoundedDigits& digits, QChar group, QChar decimal)
{
    QString out;
    if (digits.negative)
        out += u'-';
    const std::size_t size = digits.whole.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (!group.isNull() && i > 0 && (size - i) % 3 == 0)
            out += group;
        out += QLatin1Char(digits.whole[i]);
    }
    if (!digits.fraction.empty()) {
        out += decimal;
        out += QLatin1String(digits.fraction);
    }
    return out;
}

} // namespace

Separators separatorsOf(const QLocale& locale)
{
    return {firstOr(locale.groupSeparator(), u','), firstOr(locale.decimalPoint(), u'.')};
}

QString clean(const QString& text, Separators seps)
{
    // Where grouping is a kind of space (U+00A0 in Russian), people type an ordinary space or
    // paste U+202F from elsewhere, and mean the same thing.
    const bool spaceGroups = seps.group.isSpace();
    const QString trimmed = text.trimmed();
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c == seps.group || (spaceGroups && c.isSpace()))
            continue;
        out += (c == u'.' || c == u',') ? seps.decimal : c;
    }
    return out;
}

std::optional<double> parse(const QString& cleaned, Separators seps)
{
    qsizetype i = 0;
    const qsizetype size = cleaned.size();
    bool negative = false;
    if (i < size && (cleaned[i] == u'-' || cleaned[i] == u'+')) {
        negative = cleaned[i] == u'-';
        ++i;
    }
    std::string whole;
    takeDigits(cleaned, i, whole);
    bool hasPoint = false;
    std::string fraction;
    if (i < size && cleaned[i] == seps.decimal) {
        hasPoint = true;
        ++i;
        takeDigits(cleaned, i, fraction);
    }
    if (whole.empty() && fraction.empty()) {
        // Nothing at all is a field being cleared, a lone minus a negative number being begun.
        // A lone plus begins nothing a digit would not, so it reads as no number, as any text
        // that is not one.
        if (hasPoint || i < size || (i > 0 && !negative))
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    bool negativeExponent = false;
    std::string exponent;
    if (i < size && (cleaned[i] == u'e' || cleaned[i] == u'E')) {
        ++i;
        if (i < size && (cleaned[i] == u'-' || cleaned[i] == u'+')) {
            negativeExponent = cleaned[i] == u'-';
            ++i;
        }
        if (takeDigits(cleaned, i, exponent) == 0)
            return std::nullopt;
    }
    if (i < size)
        return std::nullopt;

    // Up to 15 digits are exact in a double, read as an integer for the reason above.
    if (fraction.empty() && exponent.empty() && whole.size() <= 15) {
        std::uint64_t digits = 0;
        for (const char digit : whole)
            digits = digits * 10 + static_cast<std::uint64_t>(digit - '0');
        const auto magnitude = static_cast<double>(digits);
        return negative ? -magnitude : magnitude;
    }

    std::string ascii;
    if (negative)
        ascii += '-';
    ascii += whole.empty() ? std::string("0") : whole;
    if (!fraction.empty()) {
        ascii += '.';
        ascii += fraction;
    }
    if (!exponent.empty()) {
        ascii += negativeExponent ? "e-" : "e";
        ascii += exponent;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: too large is no number, too small is zero. The decimal
        // magnitude tells which, and needs no precision since both limits are hundreds of
        // orders of magnitude away from 1.
        const auto firstWhole = whole.find_first_not_of('0');
        long long magnitude = 0;
        if (firstWhole != std::string::npos)
            magnitude = static_cast<long long>(whole.size() - firstWhole);
        else
            magnitude = -static_cast<long long>(fraction.find_first_not_of('0'));
        long long power = 0;
        for (const char digit : exponent)
            power = std::min(power * 10 + (digit - '0'), 1'000'000'000LL);
        magnitude += negativeExponent ? -power : power;
        if (magnitude > 0)
            return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc{} || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

double clamp(double value, double minValue, double maxValue)
{
    return std::max(minValue, std::min(value, maxValue));
}

QString formatPlain(double value, int decimals, Separators seps)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return compose(roundDigits(value, decimals), QChar(), seps.decimal);
}

QString formatGrouped(double value, Separators seps)
{
    if (!std::isfinite(value))
        return QString::number(value);
    return compose(roundDigits(value, 2), seps.group, seps.decimal);
}

bool mayType(const QString& text, const TypingLimits& limits, Separators seps)
{
    const QString cleaned = clean(text, seps);
    const std::optional<double> value = parse(cleaned, seps);
    if (!value)
        return false;
    // Everything after the separator takes a place, an exponent too: "1.e5" is no whole number
    // being typed, though it reads as one.
    const qsizetype point = cleaned.indexOf(seps.decimal);
    if (point >= 0 && cleaned.size() - point - 1 > limits.decimals)
        return false;
    const bool unsignedRange = limits.minValue >= 0 && limits.maxValue > 0;
    return !(unsignedRange && *value < 0);
}

} // namespace tavrel::numtext
