// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the property test does to the program: user events as plain data, so that a sequence can
// be generated from a seed, replayed on a fresh program, cut down and printed. An event names
// controls by their object names and never depends on the state it meets; a dialog's showing
// carries its whole sub-sequence, since the dialog runs in a nested event loop.

#include "reference_model.h"

#include "forms/tools.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrel::test::prop {

// A small, fast generator whose sequence is the same with every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    template <std::size_t N> int weighted(const int (&weights)[N])
    {
        int total = 0;
        for (const int w : weights)
            total += w;
        int pick = below(total);
        for (std::size_t i = 0; i < N; ++i) {
            if (pick < weights[i])
                return static_cast<int>(i);
            pick -= weights[i];
        }
        return 0;
    }

private:
    std::uint64_t m_state;
};

enum class Kind : std::uint8_t {
    ClickCell,
    DoubleClickCell,
    ClickTool,
    DoubleClickTool,
    Key,
    Paste,
    ClickField,
    ClickHex,
    ClickBehindDialog, // a click on the main window while a dialog is shown over it
    SwitchAway,        // another application takes the focus, then gives it back
    ClipboardBusy,     // another program holds the clipboard (what = 1) or lets it go (0)
    Calculator,
    Dialog,
};
inline constexpr int kindCount = 13;

// Keys pressed on the keyboard; Qt routes them to the focused control.
struct KeySpec {
    const char* name;
    Qt::Key key;
    char ascii; // printable keys: the character typed
    Qt::KeyboardModifiers modifiers;
};

inline const KeySpec keys[] = {
    {"0", Qt::Key_0, '0', {}},
    {"1", Qt::Key_1, '1', {}},
    {"2", Qt::Key_2, '2', {}},
    {"3", Qt::Key_3, '3', {}},
    {"4", Qt::Key_4, '4', {}},
    {"5", Qt::Key_5, '5', {}},
    {"6", Qt::Key_6, '6', {}},
    {"7", Qt::Key_7, '7', {}},
    {"8", Qt::Key_8, '8', {}},
    {"9", Qt::Key_9, '9', {}},
    {"-", Qt::Key_Minus, '-', {}},
    {"+", Qt::Key_Plus, '+', {}},
    {".", Qt::Key_Period, '.', {}},
    {",", Qt::Key_Comma, ',', {}},
    {"e", Qt::Key_E, 'e', {}},
    {"E", Qt::Key_E, 'E', {}},
    {"x", Qt::Key_X, 'x', {}},
    {"Space", Qt::Key_Space, ' ', {}},
    {"Backspace", Qt::Key_Backspace, 0, {}},
    {"Delete", Qt::Key_Delete, 0, {}},
    {"Esc", Qt::Key_Escape, 0, {}},
    {"Tab", Qt::Key_Tab, 0, {}},
    {"Shift+Tab", Qt::Key_Backtab, 0, Qt::ShiftModifier},
    {"Home", Qt::Key_Home, 0, {}},
    {"End", Qt::Key_End, 0, {}},
    {"Left", Qt::Key_Left, 0, {}},
    {"Right", Qt::Key_Right, 0, {}},
    {"Return", Qt::Key_Return, 0, {}},
    {"Ctrl+A", Qt::Key_A, 0, Qt::ControlModifier},
    {"Shift+Home", Qt::Key_Home, 0, Qt::ShiftModifier},
    {"Shift+End", Qt::Key_End, 0, Qt::ShiftModifier},
};
inline constexpr int keyCount = sizeof keys / sizeof keys[0];
inline constexpr int digitKeys = 10; // keys[0..9]
inline constexpr int backspaceKey = 18;
inline constexpr int deleteKey = 19;

// What people paste: numbers in and out of range, fractions, exponents, numbers a reader would
// refuse. "1e5", ".5" and "-.5" are one Backspace away from text that reads as no number.
inline const QStringList pasteTexts = {
    "0",
    "7",
    "42",
    "255",
    "256",
    "65535",
    "65536",
    "4294967295",
    "4294967296",
    "12345678901",
    "1e3",
    "1e5",
    "3E+2",
    "2e-1",
    "15e-1",
    "1.5",
    "0.4",
    ".5",
    "-.5",
    " 12 ",
    "-3",
    "-0",
    "-",
    "",
    "abc",
    "0x1F",
    "1e",
    "--1",
    "1,000",
    "1.2.3",
    QStringLiteral("\u0663"),
    QStringLiteral("\uFF11\uFF12"),
};

// Keys and clicks while the calculator is open; `press` is the key of the reference calculator.
struct CalcStep {
    const char* name;
    Qt::Key key; // a key pressed, or Qt::Key_unknown for a click on `button`
    char ascii;
    const char* button; // object name of the calculator key clicked
    model::PocketCalculator::Key press;
};

using CalcKey = model::PocketCalculator::Key;
inline const CalcStep calcSteps[] = {
    {"0", Qt::Key_0, '0', nullptr, CalcKey::Digit0},
    {"1", Qt::Key_1, '1', nullptr, CalcKey::Digit1},
    {"2", Qt::Key_2, '2', nullptr, CalcKey::Digit2},
    {"3", Qt::Key_3, '3', nullptr, CalcKey::Digit3},
    {"4", Qt::Key_4, '4', nullptr, CalcKey::Digit4},
    {"5", Qt::Key_5, '5', nullptr, CalcKey::Digit5},
    {"6", Qt::Key_6, '6', nullptr, CalcKey::Digit6},
    {"7", Qt::Key_7, '7', nullptr, CalcKey::Digit7},
    {"8", Qt::Key_8, '8', nullptr, CalcKey::Digit8},
    {"9", Qt::Key_9, '9', nullptr, CalcKey::Digit9},
    {"[0]", Qt::Key_unknown, 0, "calcKey_0", CalcKey::Digit0},
    {"[1]", Qt::Key_unknown, 0, "calcKey_1", CalcKey::Digit1},
    {"[2]", Qt::Key_unknown, 0, "calcKey_2", CalcKey::Digit2},
    {"[3]", Qt::Key_unknown, 0, "calcKey_3", CalcKey::Digit3},
    {"[4]", Qt::Key_unknown, 0, "calcKey_4", CalcKey::Digit4},
    {"[5]", Qt::Key_unknown, 0, "calcKey_5", CalcKey::Digit5},
    {"[6]", Qt::Key_unknown, 0, "calcKey_6", CalcKey::Digit6},
    {"[7]", Qt::Key_unknown, 0, "calcKey_7", CalcKey::Digit7},
    {"[8]", Qt::Key_unknown, 0, "calcKey_8", CalcKey::Digit8},
    {"[9]", Qt::Key_unknown, 0, "calcKey_9", CalcKey::Digit9},
    {".", Qt::Key_Period, '.', nullptr, CalcKey::Point},
    {",", Qt::Key_Comma, ',', nullptr, CalcKey::Point},
    {"+", Qt::Key_Plus, '+', nullptr, CalcKey::Add},
    {"-", Qt::Key_Minus, '-', nullptr, CalcKey::Subtract},
    {"*", Qt::Key_Asterisk, '*', nullptr, CalcKey::Multiply},
    {"/", Qt::Key_Slash, '/', nullptr, CalcKey::Divide},
    {"q", Qt::Key_Q, 'q', nullptr, CalcKey::Sqrt},
    {"r", Qt::Key_R, 'r', nullptr, CalcKey::Reciprocal},
    {"F9", Qt::Key_F9, 0, nullptr, CalcKey::Sign},
    {"Backspace", Qt::Key_Backspace, 0, nullptr, CalcKey::Backspace},
    {"Delete", Qt::Key_Delete, 0, nullptr, CalcKey::Clear},
    {"c", Qt::Key_C, 'c', nullptr, CalcKey::Clear},
    {"[.]", Qt::Key_unknown, 0, "calcKey_Decimal", CalcKey::Point},
    {"[+]", Qt::Key_unknown, 0, "calcKey_Add", CalcKey::Add},
    {"[-]", Qt::Key_unknown, 0, "calcKey_Subtract", CalcKey::Subtract},
    {"[*]", Qt::Key_unknown, 0, "calcKey_Multiply", CalcKey::Multiply},
    {"[/]", Qt::Key_unknown, 0, "calcKey_Divide", CalcKey::Divide},
    {"[sqrt]", Qt::Key_unknown, 0, "calcKey_Sqrt", CalcKey::Sqrt},
    {"[1/x]", Qt::Key_unknown, 0, "calcKey_Reciprocal", CalcKey::Reciprocal},
    {"[+/-]", Qt::Key_unknown, 0, "calcKey_Sign", CalcKey::Sign},
    {"[<-]", Qt::Key_unknown, 0, "calcKey_Backspace", CalcKey::Backspace},
    {"[C]", Qt::Key_unknown, 0, "calcKey_Clear", CalcKey::Clear},
};
inline constexpr int calcStepCount = sizeof calcSteps / sizeof calcSteps[0];
inline constexpr int calcDigitSteps = 20; // calcSteps[0..19]

enum class CalcOpen { DropButton, AltDown };
enum class CalcEnd {
    Return,
    Enter,
    EqualsKey,
    PercentKey,
    Escape,
    EqualsButton,
    PercentButton,
    DropButtonAgain,
    ClickOutside
};
inline constexpr int calcEndCount = 9;
inline const char* const calcEndNames[] = {
    "Return", "Enter", "=", "%", "Esc", "[=]", "[%]", "drop-down button", "a click outside"};

// The windows a main-window button shows: Button2..Button5 the byte dialog for lanes 0..3,
// Button6 and Button7 the word dialog for lanes 0 and 1, SBAbout the About box.
inline const char* const dialogOpeners[] = {"Button2", "Button3", "Button4", "Button5",
                                            "Button6", "Button7", "SBAbout"};
inline constexpr int aboutOpener = 6;

enum class WayIn { Click, TabThenSpace, TabThenReturn };
inline const char* const wayInNames[] = {"click", "Tab then Space", "Tab then Return"};
enum class WayOut { OkClick, CloseClick, TitleBar, OkTabThenSpace, CloseTabThenReturn };
inline constexpr int wayOutCount = 5;
inline const char* const wayOutNames[] = {"Ввести (click)", "Закрыть (click)",
                                          "the title bar's close button", "Ввести (Tab then Space)",
                                          "Закрыть (Tab then Return)"};

struct Event {
    Kind kind{};
    int what = 0; // the cell, tool, key, paste text or opener; ClipboardBusy: 1 busy, 0 free;
                  // Calculator: CalcOpen; ClickField: where along the field (0..9)
    int how = 0;  // Dialog: WayIn; Calculator: CalcEnd; Paste: 1 to select all first
    int out = 0;  // Dialog: WayOut; Paste: how many Backspaces follow
    std::vector<int> steps;   // Calculator: indices into calcSteps
    std::vector<Event> inner; // Dialog: what happens while it is shown
};

// The controls of each window, by object name: the main window's tools are numbered lane by lane
// and then along the tool bar, each set in the order of Tool.
[[nodiscard]] inline QString mainToolName(int tool)
{
    constexpr int laneTools = toolCount * mainByteLanes;
    if (tool >= laneTools)
        return names::toolBarTools.at(static_cast<std::size_t>(tool - laneTools));
    return names::laneTool(static_cast<Tool>(tool % toolCount), tool / toolCount);
}

using tavrel::mainToolCount;

inline constexpr const auto& dialogToolNames = names::editorTools;
inline constexpr int dialogToolCount = editorToolCount;

// What tool `tool` of a window whose register has `bits` bits does, in the reference's terms:
// an operation on one lane, or a copy of that lane's bits.
struct ToolEffect {
    bool copy = false;
    model::Op op = model::Op::Set0;
    int bits = 8;
    int index = 0;
};

// The reference's operation for each tool, in the order of Tool; a tool without one cannot be
// left out, as the list must have a row per tool.
struct ToolOp {
    Tool tool;
    model::Op op;
};
inline constexpr auto toolOps = std::to_array<ToolOp>({
    {Tool::Set0, model::Op::Set0},
    {Tool::Set1, model::Op::Set1},
    {Tool::Swap, model::Op::Swap},
    {Tool::Copy, model::Op::Set0}, // copies instead
    {Tool::Rotl, model::Op::Rotl},
    {Tool::Rotr, model::Op::Rotr},
    {Tool::Shl, model::Op::Shl},
    {Tool::Shr, model::Op::Shr},
});
static_assert(toolOps.size() == toolCount);
static_assert(std::ranges::all_of(toolOps, [](const ToolOp& row) {
    return &row == &toolOps[static_cast<std::size_t>(row.tool)];
}));

[[nodiscard]] inline ToolEffect effectOf(int bits, int tool)
{
    const ToolOp& row = toolOps.at(static_cast<std::size_t>(tool % toolCount));
    ToolEffect effect{row.tool == Tool::Copy, row.op, bits, 0};
    if (bits == 32 && tool < toolCount * mainByteLanes) {
        effect.bits = 8;
        effect.index = tool / toolCount;
    }
    return effect;
}

// Where an event happens: the main window, or the dialog an opener shows.
struct Scope {
    int cells = 32;
    int tools = mainToolCount;
    bool dialog = false;
};
inline constexpr Scope mainScope{};
[[nodiscard]] inline Scope dialogScope(int opener)
{
    return {opener < 4 ? 8 : 16, dialogToolCount, true};
}

[[nodiscard]] inline QString toolName(const Scope& scope, int tool)
{
    return scope.dialog ? QString(dialogToolNames.at(static_cast<std::size_t>(tool)))
                        : mainToolName(tool);
}

// How many user actions an event stands for.
[[nodiscard]] inline long actionsIn(const Event& e)
{
    long n = 1 + static_cast<long>(e.steps.size()) + (e.kind == Kind::Paste ? e.how + e.out : 0);
    for (const Event& inner : e.inner)
        n += actionsIn(inner);
    return e.kind == Kind::Dialog ? n + 1 : n;
}

class Generator {
public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    [[nodiscard]] std::vector<Event> sequence(long actions)
    {
        std::vector<Event> events;
        long total = 0;
        while (total < actions) {
            events.push_back(event(mainScope));
            total += actionsIn(events.back());
        }
        return events;
    }

private:
    Event event(const Scope& scope)
    {
        // Typing dominates, as it does for people; dialogs and the calculator carry sequences
        // of their own.
        static const int mainWeights[kindCount] = {12, 2, 14, 2, 30, 5, 8, 2, 0, 1, 2, 5, 5};
        static const int dialogWeights[kindCount] = {12, 2, 14, 2, 30, 5, 8, 2, 3, 1, 2, 5, 0};
        Event e;
        e.kind = static_cast<Kind>(m_random.weighted(scope.dialog ? dialogWeights : mainWeights));
        switch (e.kind) {
        case Kind::ClickCell:
        case Kind::DoubleClickCell:
            e.what = m_random.below(scope.cells);
            break;
        case Kind::ClickTool:
        case Kind::DoubleClickTool:
            e.what = m_random.below(scope.tools);
            break;
        case Kind::Key: {
            // Mostly digits, often erasing (which is what turns "1e5" into "1e"), the rest
            // anything.
            const int pick = m_random.below(20);
            e.what = pick < 11   ? m_random.below(digitKeys)
                     : pick < 15 ? (pick % 2 ? backspaceKey : deleteKey)
                                 : m_random.below(keyCount);
            break;
        }
        case Kind::Paste:
            e.what = m_random.below(static_cast<int>(pasteTexts.size()));
            e.how = m_random.below(2);
            e.out = m_random.below(2) ? 0 : 1 + m_random.below(2);
            break;
        case Kind::ClickField:
            e.what = m_random.below(10);
            break;
        case Kind::ClickBehindDialog:
            e.what = m_random.below(32 + mainToolCount);
            break;
        case Kind::ClipboardBusy:
            e.what = m_random.below(2);
            break;
        case Kind::Calculator:
            calculator(e);
            break;
        case Kind::Dialog:
            dialog(e);
            break;
        case Kind::ClickHex:
        case Kind::SwitchAway:
            break;
        }
        return e;
    }

    void calculator(Event& e)
    {
        e.what = m_random.below(2);
        e.how = m_random.below(calcEndCount);
        const int count = m_random.below(10);
        int digitsInRow = 0;
        for (int i = 0; i < count; ++i) {
            // At most ten digits a number: the display never has to cut one short.
            const bool digit = digitsInRow < 10 && m_random.below(2) == 0;
            const int step = digit
                                 ? m_random.below(calcDigitSteps)
                                 : calcDigitSteps + m_random.below(calcStepCount - calcDigitSteps);
            digitsInRow = digit ? digitsInRow + 1 : 0;
            e.steps.push_back(step);
        }
    }

    void dialog(Event& e)
    {
        e.what = m_random.below(13) == 0 ? aboutOpener : m_random.below(aboutOpener);
        if (e.what == aboutOpener) {
            e.how = static_cast<int>(WayIn::Click);
            e.out = static_cast<int>(WayOut::TitleBar);
            return;
        }
        e.how = m_random.below(3);
        e.out = m_random.below(wayOutCount);
        const int count = m_random.below(16);
        for (int i = 0; i < count; ++i)
            e.inner.push_back(event(dialogScope(e.what)));
    }

    Random m_random;
};

// One line per event, in words a tester would use; a dialog's events indented under it.
inline void describe(const Event& e, const Scope& scope, const QString& indent, QStringList& out)
{
    QString line;
    switch (e.kind) {
    case Kind::ClickCell:
        line = QStringLiteral("click Ed%1").arg(e.what);
        break;
    case Kind::DoubleClickCell:
        line = QStringLiteral("double-click Ed%1").arg(e.what);
        break;
    case Kind::ClickTool:
        line = "click " + toolName(scope, e.what);
        break;
    case Kind::DoubleClickTool:
        line = "double-click " + toolName(scope, e.what);
        break;
    case Kind::Key:
        line = QStringLiteral("key %1").arg(keys[e.what].name);
        break;
    case Kind::Paste:
        line = QStringLiteral("%1paste \"%2\"%3")
                   .arg(e.how ? "Ctrl+A, " : "", pasteTexts[e.what],
                        e.out ? QStringLiteral(", then Backspace x%1").arg(e.out) : QString());
        break;
    case Kind::ClickField:
        line = QStringLiteral("click CEdDec at %1/10").arg(e.what);
        break;
    case Kind::ClickHex:
        line = "click EdHex";
        break;
    case Kind::ClickBehindDialog:
        line = "click FMain's " +
               (e.what < 32 ? QStringLiteral("Ed%1").arg(e.what) : mainToolName(e.what - 32)) +
               " behind the dialog";
        break;
    case Kind::SwitchAway:
        line = "switch to another application and back";
        break;
    case Kind::ClipboardBusy:
        line = e.what ? "another program holds the clipboard" : "the clipboard is free again";
        break;
    case Kind::Calculator: {
        line = e.what == static_cast<int>(CalcOpen::AltDown) ? "calculator (Alt+Down):"
                                                             : "calculator (drop-down button):";
        for (const int step : e.steps)
            line += QStringLiteral(" ") + calcSteps[step].name;
        line += QStringLiteral(", then %1").arg(calcEndNames[e.how]);
        break;
    }
    case Kind::Dialog: {
        out << indent +
                   QStringLiteral("%1 (%2), then:").arg(dialogOpeners[e.what], wayInNames[e.how]);
        for (const Event& inner : e.inner)
            describe(inner, dialogScope(e.what), indent + "    ", out);
        out << indent + "    " + QStringLiteral("close by %1").arg(wayOutNames[e.out]);
        return;
    }
    }
    out << indent + line;
}

[[nodiscard]] inline QStringList describe(const std::vector<Event>& events)
{
    QStringList out;
    for (const Event& e : events)
        describe(e, mainScope, QString(), out);
    for (int i = 0; i < out.size(); ++i)
        out[i] = QStringLiteral("%1. %2").arg(i + 1, 4).arg(out[i]);
    return out;
}

} // namespace tavrel::test::prop
