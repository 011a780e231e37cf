#include "baseline/bare_windows.h"

namespace tavrel::bench {

namespace {

// The drop-down button inside a decimal field: 17 wide, inset by the line edit's frame.
constexpr int dropWidth = 17;
constexpr int dropInset = 1;

QWidget* newWindow(const QString& name, const QString& title, int width, int height)
{
    auto* window = new QWidget;
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->resize(width, height);
    return window;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& at)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& text, const QRect& at)
{
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(at);
    return e;
}

QLineEdit* decimalField(QWidget* parent, const QRect& at)
{
    QLineEdit* field = edit(parent, "0", at);
    auto* drop = new QToolButton(field);
    drop->setGeometry(at.width() - dropInset - dropWidth, dropInset, dropWidth,
                      at.height() - 2 * dropInset);
    return field;
}

void pushButton(QWidget* parent, const QString& caption, const QRect& at)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(at);
}

void toolButton(QWidget* parent, const QString& caption, const QRect& at)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setGeometry(at);
}

void plain(QWidget* parent, const QRect& at)
{
    auto* w = new QWidget(parent);
    w->setGeometry(at);
}

// The captions of the eight tools of a lane; the others show pictures.
const char* const toolCaptions[8] = {"0", "1", "", "", "", "", "", ""};

// The main window: fields, dialog buttons, 32 cells, 32 lane tools and the tool bar.
BareValueWindow makeMain()
{
    BareValueWindow w;
    w.window.reset(newWindow("BareMain", "Converter Tavrel 1.0", 675, 237));
    w.window->move(246, 211);
    QWidget* m = w.window.get();
    label(m, "DEC:", {8, 40, 49, 24});
    w.decimal = decimalField(m, {64, 32, 153, 32});
    label(m, "HEX:", {240, 40, 51, 24});
    w.hex = edit(m, "00000000", {296, 32, 137, 32});
    pushButton(m, "Слово 1", {8, 80, 321, 25});
    pushButton(m, "Слово 0", {344, 80, 321, 25});
    pushButton(m, "Байт 3", {8, 112, 153, 25});
    pushButton(m, "Байт 2", {176, 112, 153, 25});
    pushButton(m, "Байт 1", {344, 112, 153, 25});
    pushButton(m, "Байт 0", {512, 112, 153, 25});

    constexpr int cellLefts[4][8] = {
        {511, 530, 549, 567, 591, 610, 629, 648},
        {343, 362, 381, 399, 423, 442, 461, 479},
        {175, 194, 213, 231, 255, 274, 293, 311},
        {7, 26, 45, 63, 87, 107, 126, 145},
    };
    for (int bit = 0; bit < 32; ++bit)
        w.cells[bit] = edit(m, "0", {cellLefts[bit / 8][7 - bit % 8], 144, 18, 32});

    for (int lane = 0; lane < 4; ++lane)
        for (int slot = 0; slot < 8; ++slot)
            toolButton(m, toolCaptions[slot],
                       {8 + 168 * (3 - lane) + 32 * (slot % 4), slot < 4 ? 184 : 208, 32, 22});

    w.toolBar = new QWidget(m);
    w.toolBar->setGeometry(0, 0, 675, 29);
    const auto at = [](int left, int width = 32) { return QRect(left, 2, width, 22); };
    toolButton(w.toolBar, "0", at(0));
    toolButton(w.toolBar, "1", at(32));
    toolButton(w.toolBar, "", at(64));
    toolButton(w.toolBar, "", at(96));
    plain(w.toolBar, at(128, 17));
    toolButton(w.toolBar, "", at(145));
    toolButton(w.toolBar, "", at(177));
    toolButton(w.toolBar, "", at(209));
    toolButton(w.toolBar, "", at(241));
    plain(w.toolBar, at(273, 17));
    toolButton(w.toolBar, "?", at(290));
    return w;
}

QWidget* makeAbout()
{
    QWidget* a = newWindow("BareAbout", "О программе", 282, 124);
    label(a, "Конвертер Tavrel 1.0", {40, 8, 200, 20});
    plain(a, {16, 96, 257, 25});
    label(a, "The Tavrel authors, 2026", {144, 104, 112, 13});
    label(a, "https://tavrel.example.org", {40, 40, 213, 20});
    label(a, "FreeWare", {24, 104, 47, 13});
    edit(a, "tavrel@example.org", {64, 64, 161, 24});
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
    int toolLefts[8];
    QPoint ok;
    QPoint close;
};

constexpr EditorPlaces bytePlaces{"BareByte", "FByte", {321, 175}, 1, 63,
                                  {7, 25, 42, 59, 84, 102, 119, 136}, 49, 105,
                                  {5, 37, 69, 100, 131, 163, 195, 227}, {8, 144}, {88, 144}};
constexpr EditorPlaces wordPlaces{
    "BareWord", "FWord", {355, 182}, 2, 71,
    {13, 30, 47, 64, 90, 107, 125, 142, 175, 192, 209, 226, 253, 270, 287, 304}, 73, 113,
    {13, 45, 77, 108, 140, 172, 204, 236}, {13, 152}, {93, 152}};

// A byte or word editor: fields, the two push buttons, 8 or 16 cells and eight tools.
BareValueWindow makeEditor(const EditorPlaces& p)
{
    BareValueWindow w;
    w.window.reset(newWindow(p.name, p.title, p.size.width(), p.size.height()));
    QWidget* e = w.window.get();
    label(e, "DEC:", {8, 24, 49, 24});
    w.decimal = decimalField(e, {64, 16, 89, 32});
    label(e, "HEX:", {192, 24, 51, 24});
    w.hex = edit(e, QString(2 * p.bytes, '0'), {248, 16, p.hexWidth, 32});
    pushButton(e, "Ввести", {p.ok, QSize(75, 25)});
    pushButton(e, "Закрыть", {p.close, QSize(75, 25)});
    const int cells = 8 * p.bytes;
    for (int bit = 0; bit < cells; ++bit)
        w.cells[bit] = edit(e, "0", {p.cellLefts[cells - 1 - bit], p.cellTop, 18, 32});
    for (int slot = 0; slot < 8; ++slot)
        toolButton(e, toolCaptions[slot], {p.toolLefts[slot], p.toolTop, 32, 22});
    return w;
}

} // namespace

BareWindows::BareWindows()
    : main(makeMain()), about(makeAbout()), byte(makeEditor(bytePlaces)),
      word(makeEditor(wordPlaces))
{
}

BareWindows::~BareWindows() = default;

QList<QWidget*> BareWindows::windows() const
{
    return {main.window.get(), about.get(), byte.window.get(), word.window.get()};
}

} // namespace tavrel::bench
