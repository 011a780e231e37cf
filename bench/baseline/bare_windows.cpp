// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "baseline/bare_windows.h"

#include "forms/tools.h"

#include <QFontDatabase>

#include <algorithm>
#include <functional>
#include <optional>

namespace tavrel::bench {

namespace {

// The drop-down button inside a decimal field: 17 wide, inset by the line edit's frame.
constexpr int dropWidth = 17;
constexpr int dropInset = 1;

// The program's character heights and weights, one shared font each, in the face the program
// would pick: what the fonts alone cost, without anything else of the program.
struct ProgramFonts {
    // The first name in the list that is installed wins; when none is, family stays empty and the
    // choice is left to Qt's font matching. Reading the installed families needs the application
    // object to exist already.
    ProgramFonts()
    {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"})
            if (installed.contains(QLatin1String(name))) {
                family = QLatin1String(name);
                break;
            }
        // The members are reached by pointer, so a font added to the struct needs an entry here as
        // well as a size below.
        for (QFont* font : {&f11, &f11b, &f13, &f13b, &f16, &f16u, &f19, &f19b})
            font->setFamily(family);
        // Sizes are in pixels, not points, so the character heights do not change with the
        // screen's resolution setting.
        const auto size = [](QFont& font, int pixels, bool bold) {
            font.setPixelSize(pixels);
            font.setBold(bold);
        };
        size(f11, 11, false);
        size(f11b, 11, true);
        size(f13, 13, false);
        size(f13b, 13, true);
        size(f16, 16, false);
        size(f16u, 16, false);
        f16u.setUnderline(true);
        size(f19, 19, false);
        size(f19b, 19, true);
    }
    QString family;
    QFont f11, f11b, f13, f13b, f16, f16u, f19, f19b;
};

// One of the program's fonts, as a pointer to its member (an alias, which every clang-format
// version lays out alike).
using Face = QFont ProgramFonts::*;

// Makes the widgets; with fonts, gives each the program's font for it.
class Builder {
public:
    // Keeps only the pointer, so the fonts must outlive the builder. With null, no widget is given
    // a font.
    explicit Builder(const ProgramFonts* fonts) : m_fonts(fonts) {}

    // The window has no parent, so the caller owns it and must put it into a smart pointer.
    // Widgets made inside it belong to it through Qt's parent tree.
    QWidget* window(const QString& name, const QString& title, int width, int height) const
    {
        auto* w = new QWidget;
        w->setObjectName(name);
        w->setWindowTitle(title);
        w->resize(width, height);
        // Children without a font of their own inherit this one, which is what a null face relies
        // on.
        font(w, &ProgramFonts::f11);
        return w;
    }

    QLabel* label(QWidget* parent, const QString& text, const QRect& at,
                  Face face = &ProgramFonts::f19b) const
    {
        auto* l = new QLabel(text, parent);
        l->setGeometry(at);
        font(l, face);
        return l;
    }

    QLineEdit* edit(QWidget* parent, const QString& text, const QRect& at,
                    Face face = &ProgramFonts::f19b) const
    {
        auto* e = new QLineEdit(text, parent);
        e->setGeometry(at);
        font(e, face);
        return e;
    }

    // Returns the edit alone; the button is its child and is moved and deleted with it. The text
    // is in the regular 19-pixel face, not the bold one that edit uses by default.
    QLineEdit* decimalField(QWidget* parent, const QRect& at) const
    {
        QLineEdit* field = edit(parent, "0", at, &ProgramFonts::f19);
        auto* drop = new QToolButton(field);
        // Measured from the field's right edge: a field 153 by 32 puts the button at x 153 - 1 -
        // 17 = 135, y 1, with a height of 32 - 2 = 30.
        drop->setGeometry(at.width() - dropInset - dropWidth, dropInset, dropWidth,
                          at.height() - 2 * dropInset);
        return field;
    }

    void pushButton(QWidget* parent, const QString& caption, const QRect& at,
                    Face face = nullptr) const
    {
        auto* b = new QPushButton(caption, parent);
        b->setGeometry(at);
        font(b, face);
    }

    // A tool with a caption has a font of its own; one with a picture keeps its window's.
    void toolButton(QWidget* parent, const QString& caption, const QRect& at,
                    Face face = &ProgramFonts::f11b) const
    {
        auto* b = new QToolButton(parent);
        b->setText(caption);
        b->setGeometry(at);
        if (!caption.isEmpty())
            font(b, face);
    }

    void plain(QWidget* parent, const QRect& at) const
    {
        auto* w = new QWidget(parent);
        w->setGeometry(at);
    }

private:
    // Setting nothing, rather than a default font, keeps inheritance from the window working. The
    // widget takes its own QFont, which shares its data with the member it was copied from.
    void font(QWidget* widget, Face face) const
    {
        if (m_fonts && face)
            widget->setFont(m_fonts->*face);
    }

    const ProgramFonts* m_fonts;
};

// The captions of a lane's tools, in the program's order of them; the others show pictures. Its
// counts of tools are the program's, so that a tool added there cannot be missed here.
constexpr auto toolCaptions = std::to_array<const char*>({"0", "1", "", "", "", "", "", ""});
static_assert(toolCaptions.size() == toolCount);

// The tool bar's tools, left to right in the program's order of them: each one's left edge, and
// whether an etched line follows it. The About button comes after them.
struct ToolBarTool {
    int left;
    bool separatorAfter;
};
constexpr auto toolBarTools = std::to_array<ToolBarTool>({{0, false},
                                                          {32, false},
                                                          {64, false},
                                                          {96, true},
                                                          {145, false},
                                                          {177, false},
                                                          {209, false},
                                                          {241, true}});
static_assert(toolBarTools.size() == toolCount);
static_assert(std::ranges::adjacent_find(toolBarTools, [](ToolBarTool a, ToolBarTool b) {
                  return a.left >= b.left;
              }) == toolBarTools.end());

// The main window: fields, dialog buttons, 32 cells, the lanes' tools and the tool bar.
BareValueWindow makeMain(const Builder& make)
{
    BareValueWindow w;
    w.window.reset(make.window("BareMain", "Converter Tavrel 1.0", 675, 237));
    w.window->move(246, 211);
    QWidget* m = w.window.get();
    make.label(m, "DEC:", {8, 40, 49, 24});
    w.decimal = make.decimalField(m, {64, 32, 153, 32});
    make.label(m, "HEX:", {240, 40, 51, 24});
    w.hex = make.edit(m, "00000000", {296, 32, 137, 32});
    make.pushButton(m, "Слово 1", {8, 80, 321, 25}, &ProgramFonts::f16);
    make.pushButton(m, "Слово 0", {344, 80, 321, 25}, &ProgramFonts::f16);
    make.pushButton(m, "Байт 3", {8, 112, 153, 25}, &ProgramFonts::f16);
    make.pushButton(m, "Байт 2", {176, 112, 153, 25}, &ProgramFonts::f16);
    make.pushButton(m, "Байт 1", {344, 112, 153, 25}, &ProgramFonts::f16);
    make.pushButton(m, "Байт 0", {512, 112, 153, 25}, &ProgramFonts::f16);

    constexpr int cellLefts[4][8] = {
        {511, 530, 549, 567, 591, 610, 629, 648},
        {343, 362, 381, 399, 423, 442, 461, 479},
        {175, 194, 213, 231, 255, 274, 293, 311},
        {7, 26, 45, 63, 87, 107, 126, 145},
    };
    for (int bit = 0; bit < 32; ++bit)
        w.cells[bit] = make.edit(m, "0", {cellLefts[bit / 8][7 - bit % 8], 144, 18, 32});

    for (int lane = 0; lane < mainByteLanes; ++lane)
        for (int slot = 0; slot < toolCount; ++slot)
            make.toolButton(
                m, toolCaptions.at(slot),
                {8 + 168 * (3 - lane) + 32 * (slot % 4), 184 + 24 * (slot / 4), 32, 22});

    w.toolBar = new QWidget(m);
    w.toolBar->setGeometry(0, 0, 675, 29);
    const auto at = [](int left, int width = 32) { return QRect(left, 2, width, 22); };
    for (int slot = 0; slot < toolCount; ++slot) {
        const ToolBarTool& tool = toolBarTools.at(slot);
        make.toolButton(w.toolBar, toolCaptions.at(slot), at(tool.left));
        if (tool.separatorAfter)
            make.plain(w.toolBar, at(tool.left + 32, 17));
    }
    make.toolButton(w.toolBar, "?", at(290), &ProgramFonts::f13b);
    return w;
}

// The caller takes ownership of the returned window.
QWidget* makeAbout(const Builder& make)
{
    QWidget* a = make.window("BareAbout", "О программе", 282, 124);
    make.label(a, "Конвертер Tavrel 1.0", {40, 8, 200, 20}, &ProgramFonts::f16);
    // The two labels at y 104 lie within this area but are its siblings, so their places are
    // relative to the window; made later, they stack above it.
    make.plain(a, {16, 96, 257, 25});
    make.label(a, "The Tavrel authors, 2026", {144, 104, 112, 13}, &ProgramFonts::f11);
    make.label(a, "https://tavrel.example.org", {40, 40, 213, 20}, &ProgramFonts::f16u);
    make.label(a, "FreeWare", {24, 104, 47, 13}, &ProgramFonts::f11);
    make.edit(a, "tavrel@example.org", {64, 64, 161, 24}, &ProgramFonts::f13);
    return a;
}

struct EditorPlaces {
    const char* name;
    const char* title;
    QSize size;
    int bytes;
    int cellTop;
    int cellLefts[16]; // most significant cell first
    int hexWidth;
    int toolTop;
    int toolLefts[toolCount];
    QPoint ok;
    QPoint close;
};

// Only eight cell positions are given; the other eight are zero and are not read, because one byte
// makes eight cells.
constexpr EditorPlaces bytePlaces{"BareByte", "FByte",  {321, 175},
                                  1,          63,       {7, 25, 42, 59, 84, 102, 119, 136},
                                  49,         105,      {5, 37, 69, 100, 131, 163, 195, 227},
                                  {8, 144},   {88, 144}};
constexpr EditorPlaces wordPlaces{
    "BareWord",
    "FWord",
    {355, 182},
    2,
    71,
    {13, 30, 47, 64, 90, 107, 125, 142, 175, 192, 209, 226, 253, 270, 287, 304},
    73,
    113,
    {13, 45, 77, 108, 140, 172, 204, 236},
    {13, 152},
    {93, 152}};

// Each tool has its place, left to right: one left out of a list above would stand at 0.
constexpr bool toolsLeftToRight(const EditorPlaces& p)
{
    return std::ranges::adjacent_find(p.toolLefts, std::greater_equal<>()) ==
           std::ranges::end(p.toolLefts);
}
static_assert(toolsLeftToRight(bytePlaces) && toolsLeftToRight(wordPlaces));

// A byte or word editor: fields, the two push buttons, 8 or 16 cells and the tools.
BareValueWindow makeEditor(const Builder& make, const EditorPlaces& p)
{
    BareValueWindow w;
    w.window.reset(make.window(p.name, p.title, p.size.width(), p.size.height()));
    QWidget* e = w.window.get();
    make.label(e, "DEC:", {8, 24, 49, 24});
    w.decimal = make.decimalField(e, {64, 16, 89, 32});
    make.label(e, "HEX:", {192, 24, 51, 24});
    w.hex = make.edit(e, QString(2 * p.bytes, '0'), {248, 16, p.hexWidth, 32});
    make.pushButton(e, "Ввести", {p.ok, QSize(75, 25)});
    make.pushButton(e, "Закрыть", {p.close, QSize(75, 25)});
    const int cells = 8 * p.bytes;
    for (int bit = 0; bit < cells; ++bit)
        w.cells[bit] = make.edit(e, "0", {p.cellLefts[cells - 1 - bit], p.cellTop, 18, 32});
    for (int slot = 0; slot < toolCount; ++slot)
        make.toolButton(e, toolCaptions.at(slot), {p.toolLefts[slot], p.toolTop, 32, 22});
    return w;
}

} // namespace

// Needs a live QApplication, and the object must be destroyed before it.
BareWindows::BareWindows(bool programFonts)
{
    // Built only on request, so the plain baseline does not pay for listing the font families. The
    // fonts may end with this constructor because the widgets hold their own copies.
    std::optional<ProgramFonts> fonts;
    if (programFonts)
        fonts.emplace();
    const Builder make(fonts ? &*fonts : nullptr);
    main = makeMain(make);
    about.reset(makeAbout(make));
    byte = makeEditor(make, bytePlaces);
    word = makeEditor(make, wordPlaces);
}

BareWindows::~BareWindows() = default;

// The pointers are borrowed and valid only while this object lives; their order is the order of
// creation.
QList<QWidget*> BareWindows::windows() const
{
    return {main.window.get(), about.get(), byte.window.get(), word.window.get()};
}

} // namespace tavrel::bench
