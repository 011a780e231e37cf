// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the numeric field's text rules. Whatever the text, clean, parse, mayType,
// formatPlain and formatGrouped must not crash, and they must agree with one another:
//   - parse gives a finite number or none;
//   - what mayType admits parses, is not negative in an unsigned range, and clamps into range;
//   - for a number in range, formatPlain's text reads back as the number rounded (halves away
//     from zero), formatPlain with two decimals is stable, and formatGrouped's text reads back,
//     once cleaned, as that same two-decimal number;
//   - formatPlain and formatGrouped survive any double at all (NaN, infinities, subnormals).
//
// Input: one control byte, then the text. The control byte picks the number format (bits 0-2),
// the field's range (bits 3-4) and whether the text is UTF-8 or raw UTF-16 (bit 5). The bytes
// after it are also read as a double, for the formatting rules.

#include "numeric/numeric_text.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace tavrel::numtext;

namespace {

// The two formats the program ships for, and three whose separators differ from both: a user's
// desktop may have any of them.
Separators separatorsFor(unsigned index)
{
    static const Separators all[] = {
        separatorsOf(QLocale(QLocale::English, QLocale::UnitedStates)),
        separatorsOf(QLocale(QLocale::Russian, QLocale::Russia)),
        separatorsOf(QLocale(QLocale::German, QLocale::Germany)),
        separatorsOf(QLocale(QLocale::French, QLocale::France)),
        separatorsOf(QLocale(QLocale::German, QLocale::Switzerland)),
    };
    return all[index % (sizeof all / sizeof all[0])];
}

// The three fields' ranges, and a signed range with decimals as the field allows in general.
const TypingLimits limitsFor[] = {
    {0, 4294967295.0, 0},
    {0, 255, 0},
    {0, 65535, 0},
    {-1e6, 1e6, 2},
};

void require(bool holds, const char* what, const QString& text)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

double roundedHalfAway(double value)
{
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    return std::copysign(whole + (magnitude - whole >= 0.5 ? 1.0 : 0.0), value);
}

void checkFormats(double value, Separators seps)
{
    const QString plain = formatPlain(value, 0, seps);
    const QString two = formatPlain(value, 2, seps);
    const QString grouped = formatGrouped(value, seps);
    if (!std::isfinite(value))
        return;
    const auto whole = parse(clean(plain, seps), seps);
    require(whole.has_value(), "formatPlain wrote text that does not parse", plain);
    require(*whole == roundedHalfAway(value), "formatPlain does not read back rounded", plain);
    const auto hundredths = parse(clean(two, seps), seps);
    require(hundredths.has_value() && formatPlain(*hundredths, 2, seps) == two,
            "formatPlain with two decimals does not read back the same", two);
    const auto shown = parse(clean(grouped, seps), seps);
    require(shown.has_value() && *shown == *hundredths,
            "formatGrouped does not read back as the two-decimal number", grouped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned control = data[0];
    const Separators seps = separatorsFor(control & 7u);
    const TypingLimits& limits = limitsFor[(control >> 3) & 3u];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t count = size - 1;

    QString text;
    if (control & 0x20u) {
        std::u16string units(count / 2, u'\0');
        std::memcpy(units.data(), bytes, units.size() * sizeof(char16_t));
        text = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    } else {
        text = QString::fromUtf8(bytes, static_cast<qsizetype>(count));
    }

    const QString cleaned = clean(text, seps);
    const auto value = parse(cleaned, seps);
    if (value)
        require(std::isfinite(*value), "parse gave a number that is not finite", text);

    if (mayType(text, limits, seps)) {
        require(value.has_value(), "mayType admits text that does not parse", text);
        require(limits.minValue < 0 || !(*value < 0), "mayType admits a negative number", text);
        const double inRange = clamp(*value, limits.minValue, limits.maxValue);
        require(inRange >= limits.minValue && inRange <= limits.maxValue,
                "an admitted number does not clamp into range", text);
        checkFormats(inRange, seps);
    }
    if (value)
        checkFormats(clamp(*value, limits.minValue, limits.maxValue), seps);

    if (count >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, bytes, sizeof raw);
        checkFormats(raw, seps);
    }
    return 0;
}
