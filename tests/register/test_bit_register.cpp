// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The register on plain fakes of its ports: no window, no widget.

#include "register/bit_cell.h"
#include "register/bit_register.h"
#include "support/fake_ports.h"
#include "support/register_rig.h"

#include <QTest>

#include <array>
#include <cmath>
#include <limits>

using tavrel::TBitCell;
using tavrel::TBitRegister;
using tavrel::test::FakeText;
using tavrel::test::RegisterRig;

namespace {

// The cells' digits, bit 0 first.
QString cellDigits(const RegisterRig& w)
{
    QString digits;
    for (int i = 0; i < w.reg.Count; ++i)
        digits += w.cellEdits[i]->text();
    return digits;
}

void addWidthRows()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("zeroHex");
    QTest::newRow("4 bytes") << 4 << "00000000";
    QTest::newRow("2 bytes") << 2 << "0000";
    QTest::newRow("1 byte") << 1 << "00";
}

} // namespace

class TestBitRegister : public QObject {
    Q_OBJECT

private slots:
    void initAppliesZeroOnce_data();
    void initAppliesZeroOnce();
    void secondInitFiresNothing_data();
    void secondInitFiresNothing();
    void initSetsFieldRange_data();
    void initSetsFieldRange();
    void fieldValueReachesEveryView_data();
    void fieldValueReachesEveryView();
    void invertCell_data();
    void invertCell();
    void invertCellTwiceRestores_data();
    void invertCellTwiceRestores();
    void collectCellsWithUnchangedText_data();
    void collectCellsWithUnchangedText();
    void showHexReadsField();
    void addCellStopsAt64();
    void cellsPastBit31ShowNoBit();
    void truncToDword_data();
    void truncToDword();
};

void TestBitRegister::initAppliesZeroOnce_data()
{
    addWidthRows();
}

// Switching ZeroEmpty off turns the loaded field's empty text into "0": one change event, which
// applies 0 while no cell is registered yet.
void TestBitRegister::initAppliesZeroOnce()
{
    QFETCH(int, bytes);
    QFETCH(QString, zeroHex);

    RegisterRig w;
    QCOMPARE(w.field->text(), QString());
    for (int i = 0; i < 8 * bytes; ++i)
        w.cells[i].Init(*w.cellEdits[i]);
    // Leftovers the applied 0 must overwrite, and a cell it must leave alone.
    w.reg.Dword = 0x12345678;
    w.reg.ByteCopy = {1, 2, 3, 4};
    w.reg.WordCopy = {5, 6};
    w.cells[3].SetBit(1);

    w.field->changes = 0;
    w.reg.Init(*w.field, *w.hex, bytes);

    QCOMPARE(w.field->changes, 1);
    QCOMPARE(w.eventTexts, QStringList{"0"});
    QCOMPARE(w.reg.Count, 0);
    QCOMPARE(w.reg.Bytes, bytes);
    QCOMPARE(w.reg.Dword, 0u);
    QCOMPARE(w.hex->text(), zeroHex);
    VERIFY_VIEWS_AGREE(w);
    QCOMPARE(w.cells[3].Bit, 1);
    QCOMPARE(w.cellEdits[3]->text(), QString("1"));
}

void TestBitRegister::secondInitFiresNothing_data()
{
    addWidthRows();
}

// A second Init finds the field configured already: nothing changes its text, the cells and the
// value stay, only Count is emptied.
void TestBitRegister::secondInitFiresNothing()
{
    QFETCH(int, bytes);

    RegisterRig w;
    w.setUp(bytes);
    w.field->setValue(10);
    QCOMPARE(w.reg.Dword, 10u);

    w.field->changes = 0;
    w.reg.Init(*w.field, *w.hex, bytes);

    QCOMPARE(w.field->changes, 0);
    QCOMPARE(w.reg.Count, 0);
    QCOMPARE(w.reg.Dword, 10u);
    QCOMPARE(w.field->text(), QString("10"));
    QCOMPARE(w.cells[1].Bit, 1);
    QCOMPARE(w.cellEdits[1]->text(), QString("1"));
    QCOMPARE(w.cells[3].Bit, 1);
}

void TestBitRegister::initSetsFieldRange_data()
{
    QTest::addColumn<int>("firstBytes");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("maxValue");

    QTest::newRow("4") << 0 << 4 << 4294967295.0;
    QTest::newRow("2") << 0 << 2 << 65535.0;
    QTest::newRow("1") << 0 << 1 << 255.0;
    // Any other width keeps the range the field had.
    QTest::newRow("3 after 2") << 2 << 3 << 65535.0;
}

void TestBitRegister::initSetsFieldRange()
{
    QFETCH(int, firstBytes);
    QFETCH(int, bytes);
    QFETCH(double, maxValue);

    RegisterRig w;
    if (firstBytes != 0)
        w.reg.Init(*w.field, *w.hex, firstBytes);
    w.reg.Init(*w.field, *w.hex, bytes);

    QCOMPARE(w.field->minValue(), 0.0);
    QCOMPARE(w.field->maxValue(), maxValue);
    QCOMPARE(w.field->zeroEmpty(), false);
    QCOMPARE(w.field->maxLength(), 10);
}

void TestBitRegister::fieldValueReachesEveryView_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("value");
    QTest::addColumn<quint32>("dword");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("cells"); // bit 0 first

    // Named after the width and the number set.
    const auto row = [](int bytes, double before, double value, quint32 dword, const QString& hex,
                        const QString& cells) {
        const QString name = bytes == 1
                                 ? QStringLiteral("1 byte: %1").arg(value, 0, 'f', 0)
                                 : QStringLiteral("%1 bytes: %2").arg(bytes).arg(value, 0, 'f', 0);
        QTest::newRow(qPrintable(name)) << bytes << before << value << dword << hex << cells;
    };
    row(4, 0, 4294967295.0, 4294967295u, "FFFFFFFF", QString(32, u'1'));
    row(4, 4294967295.0, 0, 0u, "00000000", QString(32, u'0'));
    row(4, 0, 305419896, 0x12345678u, "12345678", "00011110011010100010110001001000");
    row(2, 0, 255, 255u, "00FF", "1111111100000000");
    row(2, 0, 65535, 65535u, "FFFF", QString(16, u'1'));
    row(2, 0, 70000, 65535u, "FFFF", QString(16, u'1'));
    row(1, 0, 10, 10u, "0A", "01010000");
    row(1, 0, 300, 255u, "FF", "11111111");
    row(1, 200, 0, 0u, "00", "00000000");
}

// Setting the field is the way into the loop: one change event, and the cells, the shadows and
// the hexadecimal text all show the field's number.
void TestBitRegister::fieldValueReachesEveryView()
{
    QFETCH(int, bytes);
    QFETCH(double, before);
    QFETCH(double, value);
    QFETCH(quint32, dword);
    QFETCH(QString, hex);
    QFETCH(QString, cells);

    RegisterRig w;
    w.setUp(bytes);
    VERIFY_VIEWS_AGREE(w);
    w.field->setValue(before);

    w.field->changes = 0;
    w.field->setValue(value);

    QCOMPARE(w.field->changes, 1);
    QCOMPARE(w.reg.Dword, dword);
    QCOMPARE(w.hex->text(), hex);
    QCOMPARE(cellDigits(w), cells);
    VERIFY_VIEWS_AGREE(w);
}

void TestBitRegister::invertCell_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("inverted");
    QTest::addColumn<QString>("hex");

    const auto row = [](const char* name, int bytes, double start, int index, quint32 inverted,
                        const QString& hex) {
        QTest::newRow(name) << bytes << start << index << inverted << hex;
    };
    row("4 bytes: bit 31 of 0", 4, 0, 31, 2147483648u, "80000000");
    row("4 bytes: bit 0 of 4294967295", 4, 4294967295.0, 0, 4294967294u, "FFFFFFFE");
    row("4 bytes: bit 16 of 305419896", 4, 305419896, 16, 0x12355678u, "12355678");
    row("2 bytes: bit 15 of 1", 2, 1, 15, 0x8001u, "8001");
    row("1 byte: bit 7 of 0", 1, 0, 7, 128u, "80");
    row("1 byte: bit 3 of 10", 1, 10, 3, 2u, "02");
}

void TestBitRegister::invertCell()
{
    QFETCH(int, bytes);
    QFETCH(double, start);
    QFETCH(int, index);
    QFETCH(quint32, inverted);
    QFETCH(QString, hex);

    RegisterRig w;
    w.setUp(bytes);
    w.field->setValue(start);

    w.field->changes = 0;
    w.reg.InvertCell(index);

    QCOMPARE(w.field->changes, 1);
    QCOMPARE(w.reg.Dword, inverted);
    QCOMPARE(w.field->text(), QString::number(inverted));
    QCOMPARE(w.hex->text(), hex);
    VERIFY_VIEWS_AGREE(w);
}

void TestBitRegister::invertCellTwiceRestores_data()
{
    invertCell_data();
}

void TestBitRegister::invertCellTwiceRestores()
{
    QFETCH(int, bytes);
    QFETCH(double, start);
    QFETCH(int, index);
    QFETCH(quint32, inverted);

    RegisterRig w;
    w.setUp(bytes);
    w.field->setValue(start);
    w.eventTexts.clear();

    w.reg.InvertCell(index);
    w.reg.InvertCell(index);

    const auto startDword = static_cast<quint32>(start);
    QCOMPARE(w.eventTexts, (QStringList{QString::number(inverted), QString::number(startDword)}));
    QCOMPARE(w.reg.Dword, startDword);
    VERIFY_VIEWS_AGREE(w);
}

void TestBitRegister::collectCellsWithUnchangedText_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("value");

    QTest::newRow("4 bytes: 305419896") << 4 << 305419896.0;
    QTest::newRow("4 bytes: 0") << 4 << 0.0;
    QTest::newRow("2 bytes: 48879") << 2 << 48879.0;
    QTest::newRow("1 byte: 165") << 1 << 165.0;
}

// The field already shows what the cells hold, so the push changes no text and raises no
// change event; CollectCells still rebuilds Dword and refreshes the shadows and the hexadecimal
// text itself.
void TestBitRegister::collectCellsWithUnchangedText()
{
    QFETCH(int, bytes);
    QFETCH(double, value);

    RegisterRig w;
    w.setUp(bytes);
    w.field->setValue(value);
    // Stale copies, and a Dword with bits above the cells, that only CollectCells can mend.
    w.reg.Dword = ~static_cast<quint32>(value);
    w.reg.ByteCopy = {0x11, 0x22, 0x33, 0x44};
    w.reg.WordCopy = {0x5555, 0x6666};
    w.hex->setEditText("stale");

    w.field->changes = 0;
    const quint32 collected = w.reg.CollectCells();

    QCOMPARE(w.field->changes, 0);
    QCOMPARE(collected, static_cast<quint32>(value));
    QCOMPARE(w.reg.Dword, collected);
    VERIFY_VIEWS_AGREE(w);
}

// The hexadecimal text shows the field's number, not Dword.
void TestBitRegister::showHexReadsField()
{
    RegisterRig w;
    w.setUp(2);
    w.field->setValue(255);
    QCOMPARE(w.hex->text(), QString("00FF"));

    w.reg.Dword = 0x1234;
    w.reg.ShowHex();
    QCOMPARE(w.hex->text(), QString("00FF"));

    w.reg.ApplyValue(7);
    QCOMPARE(cellDigits(w), QString("1110000000000000"));
    QCOMPARE(w.hex->text(), QString("00FF"));
}

// Cells past the 64th are dropped; nothing beyond the array is written (the field and edit
// references that follow it stay intact).
void TestBitRegister::addCellStopsAt64()
{
    RegisterRig w;
    w.reg.Init(*w.field, *w.hex, 4);
    std::array<TBitCell, 70> cells{};
    for (auto& cell : cells)
        w.reg.AddCell(cell);

    QCOMPARE(w.reg.Count, 64);
    QCOMPARE(w.reg.Cells[0], &cells[0]);
    QCOMPARE(w.reg.Cells[63], &cells[63]);
    QCOMPARE(w.reg.NumEdit, static_cast<tavrel::NumericField*>(w.field));
    QCOMPARE(w.reg.HexEdit, static_cast<tavrel::TextView*>(w.hex));
    QCOMPARE(w.reg.Bytes, 4);
}

// A register has room for more cells than its value has bits; those cells show no bit and add
// none.
void TestBitRegister::cellsPastBit31ShowNoBit()
{
    RegisterRig w;
    w.setUp(4);
    std::array<FakeText, 8> extraEdits;
    std::array<TBitCell, 8> extraCells{};
    for (int i = 0; i < 8; ++i) {
        extraCells[i].Init(extraEdits[i]);
        w.reg.AddCell(extraCells[i]);
    }
    QCOMPARE(w.reg.Count, 40);

    w.field->setValue(4294967295.0);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(extraEdits[i].text(), QString("0"));

    w.field->setValue(0x80000000u);
    extraCells[0].SetBit(1);
    extraCells[7].SetBit(1);
    QCOMPARE(w.reg.CollectCells(), 0x80000000u);
    VERIFY_VIEWS_AGREE(w);
}

void TestBitRegister::truncToDword_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<quint32>("dword");

    const double twoTo63 = std::ldexp(1.0, 63);
    QTest::newRow("0") << 0.0 << 0u;
    QTest::newRow("10.9") << 10.9 << 10u;
    QTest::newRow("4294967295") << 4294967295.0 << 4294967295u;
    QTest::newRow("4294967295.99") << 4294967295.99 << 4294967295u;
    // Toward zero, then the low 32 bits of the 64-bit integer.
    QTest::newRow("-0.5") << -0.5 << 0u;
    QTest::newRow("-0") << -0.0 << 0u;
    QTest::newRow("-1") << -1.0 << 4294967295u;
    QTest::newRow("-2.7") << -2.7 << 4294967294u;
    QTest::newRow("4294967296") << 4294967296.0 << 0u;
    QTest::newRow("4294967297.5") << 4294967297.5 << 1u;
    QTest::newRow("1e18") << 1e18 << 2808348672u;
    QTest::newRow("2^63 - 1024") << (twoTo63 - 1024) << 4294966272u;
    QTest::newRow("-2^63") << -twoTo63 << 0u;
    // No 64-bit integer to truncate to: read as 0.
    QTest::newRow("2^63") << twoTo63 << 0u;
    QTest::newRow("1e19") << 1e19 << 0u;
    QTest::newRow("-1e19") << -1e19 << 0u;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 0u;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 0u;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0u;
}

void TestBitRegister::truncToDword()
{
    QFETCH(double, value);
    QFETCH(quint32, dword);

    QCOMPARE(tavrel::truncToDword(value), dword);
}

QTEST_GUILESS_MAIN(TestBitRegister)
#include "test_bit_register.moc"
