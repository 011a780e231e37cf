// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A reference for what the program does to its value, written apart from the program's own code
// so that the two can be held against each other: the lane operations as plain bit arithmetic,
// the decimal field's reading and typing rules for English number formats, and a pocket
// calculator. Nothing here includes the program.

#include <QChar>
#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace tavrel::test::model {

// ---- The value -------------------------------------------------------------------------------

[[nodiscard]] constexpr std::uint32_t ones(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1;
}

// Lane `index` of `bits` bits: lane 0 is the least significant.
[[nodiscard]] constexpr std::uint32_t lane(std::uint32_t value, int bits, int index)
{
    return (value >> (bits * index)) & ones(bits);
}

[[nodiscard]] constexpr std::uint32_t withLane(std::uint32_t value, int bits, int index,
                                               std::uint32_t contents)
{
    const int shift = bits * index;
    const std::uint32_t place = ones(bits) << shift;
    return (value & ~place) | ((contents & ones(bits)) << shift);
}

enum class Op { Set0, Set1, Swap, Rotl, Rotr, Shl, Shr };

// One tool on one lane. Swap exchanges the lane's two halves: the nibbles of a byte, the bytes of
// a word, the words of the whole value.
[[nodiscard]] constexpr std::uint32_t apply(Op op, std::uint32_t value, int bits, int index)
{
    const std::uint32_t x = lane(value, bits, index);
    const std::uint32_t all = ones(bits);
    std::uint32_t y = x;
    switch (op) {
    case Op::Set0:
        y = 0;
        break;
    case Op::Set1:
        y = all;
        break;
    case Op::Swap:
        y = ((x << (bits / 2)) | (x >> (bits / 2))) & all;
        break;
    case Op::Rotl:
        y = ((x << 1) | (x >> (bits - 1))) & all;
        break;
    case Op::Rotr:
        y = (x >> 1) | ((x & 1u) << (bits - 1));
        break;
    case Op::Shl:
        y = (x << 1) & all;
        break;
    case Op::Shr:
        y = x >> 1;
        break;
    }
    return withLane(value, bits, index, y);
}

// What a copy button puts on the clipboard: bits first+count-1 down to first, a space after
// every eighth digit.
[[nodiscard]] inline QString copyText(std::uint32_t value, int first, int count)
{
    QString text;
    for (int i = first + count - 1, n = 1; i >= first; --i, ++n) {
        text += (value >> i) & 1u ? u'1' : u'0';
        if (n % 8 == 0)
            text += u' ';
    }
    return text;
}

[[nodiscard]] inline QString hexText(std::uint32_t value, int bits)
{
    return QStringLiteral("%1").arg(value, bits / 4, 16, QLatin1Char('0')).toUpper();
}

// ---- The decimal field, English number format (',' groups thousands, '.' is the point) --------

inline constexpr int fieldMaxLength = 10;

[[nodiscard]] inline bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 0x09 && u <= 0x0D) || u == 0x85 || u == 0xA0 || u == 0x1680 ||
           (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
           u == 0x205F || u == 0x3000;
}

// The text as read: blanks at both ends and the thousands separators dropped.
[[nodiscard]] inline QString cleaned(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    QString out;
    for (qsizetype i = begin; i < end; ++i)
        if (text[i] != u',')
            out += text[i];
    return out;
}

// Cleaned text as a number: [sign] digits [. digits] [e [sign] digits], at least one digit
// before the exponent; nothing, or a minus alone, reads 0, a plus alone is no number; too large
// is no number, too small is 0.
[[nodiscard]] inline std::optional<double> parsed(const QString& text)
{
    std::string ascii;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c.unicode());
    }
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t& at) {
        const std::size_t start = at;
        while (at < ascii.size() && ascii[at] >= '0' && ascii[at] <= '9')
            ++at;
        return at - start;
    };
    if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-'))
        ++i;
    std::size_t mantissa = digitsFrom(i);
    bool point = false;
    if (i < ascii.size() && ascii[i] == '.') {
        point = true;
        ++i;
        mantissa += digitsFrom(i);
    }
    if (mantissa == 0) {
        if (point || i != ascii.size() || ascii == "+")
            return std::nullopt;
        return (!ascii.empty() && ascii[0] == '-') ? -0.0 : 0.0;
    }
    if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        if (i < ascii.size() && (ascii[i] == '+' || ascii[i] == '-'))
            ++i;
        if (digitsFrom(i) == 0)
            return std::nullopt;
    }
    if (i != ascii.size())
        return std::nullopt;
    errno = 0;
    const double value = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

[[nodiscard]] inline std::optional<double> reading(const QString& text)
{
    return parsed(cleaned(text));
}

// The field's number for its text, as the register takes it while the user types: unparsable
// text reads as the minimum 0, then the number is clamped and truncated toward zero.
[[nodiscard]] inline std::uint32_t dwordOf(const QString& text, std::uint32_t max)
{
    const double value = reading(text).value_or(0.0);
    if (!(value > 0))
        return 0;
    if (value >= max)
        return max;
    return static_cast<std::uint32_t>(value);
}

// A number as the field settles it, when the focus leaves, on Esc or from the calculator: clamped
// to the range, then rounded to a whole number with halves away from zero ("1.5" becomes 2).
[[nodiscard]] inline std::uint32_t settledValue(double value, std::uint32_t max)
{
    if (!(value > 0))
        return 0;
    if (value >= max)
        return max;
    const double whole = std::floor(value);
    return static_cast<std::uint32_t>(whole) + (value - whole >= 0.5 ? 1u : 0u);
}

[[nodiscard]] inline std::uint32_t settledOf(const QString& text, std::uint32_t max)
{
    return settledValue(reading(text).value_or(0.0), max);
}

// What a printable key may make of the text: a number once cleaned, nothing after the point, not
// negative ("-" alone is the start of one), at most ten characters.
[[nodiscard]] inline bool mayType(const QString& text)
{
    if (text.size() > fieldMaxLength)
        return false;
    const QString clean = cleaned(text);
    const std::optional<double> value = parsed(clean);
    if (!value || *value < 0)
        return false;
    const qsizetype point = clean.indexOf(u'.');
    return point < 0 || point + 1 == clean.size();
}

[[nodiscard]] inline QString decimalText(std::uint32_t value)
{
    return QString::number(value);
}

[[nodiscard]] inline QString leaveError(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value.").arg(cleaned(text));
}

inline const QString clipboardError = QStringLiteral("Cannot open clipboard.");

// ---- The drop-down calculator ----------------------------------------------------------------

// A pocket calculator with immediate execution (2 + 3 * 4 = gives 20). It opens on a finished
// number: a digit starts a new one, an operator works on it. Results show with 15 significant
// digits and are taken as shown; an operator right after another one replaces it; "=" repeats
// the number shown as the right operand when none was given; "%" alone divides by 100, after an
// operator it takes that percentage of the left operand. A result that is no finite number is an
// error, after which only Clear does anything.
class PocketCalculator {
public:
    enum class Key {
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        Point,
        Add,
        Subtract,
        Multiply,
        Divide,
        Equals,
        Percent,
        Sqrt,
        Reciprocal,
        Sign,
        Backspace,
        Clear
    };

    explicit PocketCalculator(double start) : m_result(start) {}

    void press(Key key)
    {
        if (m_error && key != Key::Clear)
            return;
        if (key <= Key::Digit9) {
            typeDigit(static_cast<char>('0' + static_cast<int>(key)));
            return;
        }
        switch (key) {
        case Key::Point:
            m_haveOperand = true;
            if (m_entry.empty())
                m_entry = "0.";
            else if (m_entry.find('.') == std::string::npos)
                m_entry += '.';
            break;
        case Key::Add:
            choose('+');
            break;
        case Key::Subtract:
            choose('-');
            break;
        case Key::Multiply:
            choose('*');
            break;
        case Key::Divide:
            choose('/');
            break;
        case Key::Equals:
            complete(false);
            break;
        case Key::Percent:
            complete(true);
            break;
        case Key::Sqrt:
            show(std::sqrt(operand()));
            m_haveOperand = true;
            break;
        case Key::Reciprocal:
            show(1 / operand());
            m_haveOperand = true;
            break;
        case Key::Sign:
            m_haveOperand = true;
            if (m_entry.empty())
                m_result = -m_result;
            else if (m_entry[0] == '-')
                m_entry.erase(0, 1);
            else
                m_entry.insert(0, 1, '-');
            break;
        case Key::Backspace:
            if (m_entry.empty())
                break;
            m_entry.pop_back();
            if (m_entry.empty() || m_entry == "-")
                m_entry.assign(1, '0');
            break;
        case Key::Clear:
            *this = PocketCalculator(0);
            break;
        default:
            break;
        }
    }

    [[nodiscard]] bool isError() const { return m_error; }

    // The number shown.
    [[nodiscard]] double shown() const
    {
        if (!m_entry.empty())
            return std::strtod(m_entry.c_str(), nullptr);
        char text[40];
        std::snprintf(text, sizeof text, "%.15g", m_result);
        return std::strtod(text, nullptr);
    }

private:
    // A leading zero gives way to the next digit. (The property test types at most ten digits
    // per number, well inside what the display holds.)
    void typeDigit(char digit)
    {
        m_haveOperand = true;
        if (m_entry == "0" || m_entry == "-0")
            m_entry.back() = digit;
        else
            m_entry += digit;
    }

    [[nodiscard]] double operand() const
    {
        return m_entry.empty() ? m_result : std::strtod(m_entry.c_str(), nullptr);
    }

    void choose(char op)
    {
        if (m_pending == 0 || m_haveOperand) {
            complete(false);
            if (m_error)
                return;
            m_accumulator = m_result;
        }
        m_pending = op;
        m_haveOperand = false;
    }

    void complete(bool percent)
    {
        double right = operand();
        if (percent)
            right = m_pending == 0 ? right / 100 : m_accumulator * right / 100;
        double out = right;
        switch (m_pending) {
        case '+':
            out = m_accumulator + right;
            break;
        case '-':
            out = m_accumulator - right;
            break;
        case '*':
            out = m_accumulator * right;
            break;
        case '/':
            out = m_accumulator / right;
            break;
        default:
            break;
        }
        m_pending = 0;
        m_haveOperand = false;
        show(out);
    }

    void show(double value)
    {
        m_entry.clear();
        if (std::isfinite(value))
            m_result = value;
        else
            m_error = true;
    }

    double m_result = 0;
    double m_accumulator = 0;
    char m_pending = 0;
    bool m_haveOperand = false;
    std::string m_entry; // the number being typed, as typed
    bool m_error = false;
};

} // namespace tavrel::test::model
