// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The lane operations on plain fakes of the register's ports: no window, no widget.

#include "register/bit_register.h"
#include "support/register_rig.h"

#include <QTest>

#include <algorithm>
#include <bitset>
#include <functional>
#include <stdexcept>
#include <vector>

using tavrel::ShiftDir;
using tavrel::TBitRegister;
using tavrel::test::RegisterRig;

namespace {

// ---- The operations, and a reference model of each written bit by bit ----

enum class Kind {
    Fill,    // the lane := the argument
    Swap,    // the lane's two halves change places
    Shift,   // one bit in the direction the argument gives, carry returned
    Shifted, // one bit in the operation's own direction, carry dropped
    Rotate,  // one bit in the operation's own direction, the bit that falls out comes back in
};

constexpr int left = 0;
constexpr int right = 1;
constexpr int noCarry = -1;

struct Operation {
    QString name;
    int width; // of its lane, in bits
    Kind kind;
    int direction;
    // Runs the operation on the register; returns the carry, or noCarry for forms without one.
    std::function<int(TBitRegister&, int lane, quint32 arg)> run;
};

ShiftDir dirOf(quint32 arg)
{
    return arg == left ? ShiftDir::Left : ShiftDir::Right;
}

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all = {
        {"SetByte", 8, Kind::Fill, left,
         [](TBitRegister& r, int lane, quint32 arg) {
             r.SetByte(static_cast<std::uint8_t>(arg), lane);
             return noCarry;
         }},
        {"SetWord", 16, Kind::Fill, left,
         [](TBitRegister& r, int lane, quint32 arg) {
             r.SetWord(static_cast<std::uint16_t>(arg), lane);
             return noCarry;
         }},
        {"ChgHalfByte", 8, Kind::Swap, left,
         [](TBitRegister& r, int lane, quint32) {
             r.ChgHalfByte(lane);
             return noCarry;
         }},
        {"ChgBytes", 16, Kind::Swap, left,
         [](TBitRegister& r, int lane, quint32) {
             r.ChgBytes(lane);
             return noCarry;
         }},
        {"ChgWords", 32, Kind::Swap, left,
         [](TBitRegister& r, int, quint32) {
             r.ChgWords();
             return noCarry;
         }},
        {"ShiftByte", 8, Kind::Shift, left,
         [](TBitRegister& r, int lane, quint32 arg) { return int{r.ShiftByte(dirOf(arg), lane)}; }},
        {"ShlByte", 8, Kind::Shifted, left,
         [](TBitRegister& r, int lane, quint32) {
             r.ShlByte(lane);
             return noCarry;
         }},
        {"ShrByte", 8, Kind::Shifted, right,
         [](TBitRegister& r, int lane, quint32) {
             r.ShrByte(lane);
             return noCarry;
         }},
        {"RotlByte", 8, Kind::Rotate, left,
         [](TBitRegister& r, int lane, quint32) {
             r.RotlByte(lane);
             return noCarry;
         }},
        {"RotrByte", 8, Kind::Rotate, right,
         [](TBitRegister& r, int lane, quint32) {
             r.RotrByte(lane);
             return noCarry;
         }},
        {"ShiftWord", 16, Kind::Shift, left,
         [](TBitRegister& r, int lane, quint32 arg) { return int{r.ShiftWord(dirOf(arg), lane)}; }},
        {"ShlWord", 16, Kind::Shifted, left,
         [](TBitRegister& r, int lane, quint32) {
             r.ShlWord(lane);
             return noCarry;
         }},
        {"ShrWord", 16, Kind::Shifted, right,
         [](TBitRegister& r, int lane, quint32) {
             r.ShrWord(lane);
             return noCarry;
         }},
        {"RotlWord", 16, Kind::Rotate, left,
         [](TBitRegister& r, int lane, quint32) {
             r.RotlWord(lane);
             return noCarry;
         }},
        {"RotrWord", 16, Kind::Rotate, right,
         [](TBitRegister& r, int lane, quint32) {
             r.RotrWord(lane);
             return noCarry;
         }},
        {"Shift32b", 32, Kind::Shift, left,
         [](TBitRegister& r, int, quint32 arg) { return int{r.Shift32b(dirOf(arg))}; }},
        {"Shl32b", 32, Kind::Shifted, left,
         [](TBitRegister& r, int, quint32) {
             r.Shl32b();
             return noCarry;
         }},
        {"Shr32b", 32, Kind::Shifted, right,
         [](TBitRegister& r, int, quint32) {
             r.Shr32b();
             return noCarry;
         }},
        {"Rotl32b", 32, Kind::Rotate, left,
         [](TBitRegister& r, int, quint32) {
             r.Rotl32b();
             return noCarry;
         }},
        {"Rotr32b", 32, Kind::Rotate, right,
         [](TBitRegister& r, int, quint32) {
             r.Rotr32b();
             return noCarry;
         }},
    };
    return all;
}

const Operation& operationNamed(const QString& name)
{
    for (const auto& op : operations())
        if (op.name == name)
            return op;
    qFatal("no operation %s", qPrintable(name));
}

struct Outcome {
    quint32 value;
    int carry;
    QStringList shown; // the field's text at each change event
};

// What an operation must do, worked out bit by bit: the lane's bits are moved one at a time,
// each push is recorded, and the field shows a push only when it changes the number.
Outcome reference(const Operation& op, int lane, quint32 arg, quint32 start)
{
    std::bitset<32> bits(start);
    const int lsb = op.width * lane;
    const int msb = lsb + op.width - 1;
    std::vector<quint32> pushes;
    const auto push = [&] { pushes.push_back(static_cast<quint32>(bits.to_ulong())); };
    // Moves the lane's bits one place, a 0 coming in; returns the bit that fell out.
    const auto shift = [&](int direction) {
        bool out = false;
        if (direction == left) {
            out = bits[msb];
            for (int i = msb; i > lsb; --i)
                bits[i] = bits[i - 1];
            bits[lsb] = false;
        } else {
            out = bits[lsb];
            for (int i = lsb; i < msb; ++i)
                bits[i] = bits[i + 1];
            bits[msb] = false;
        }
        return out;
    };

    int carry = noCarry;
    switch (op.kind) {
    case Kind::Fill:
        for (int i = 0; i < op.width; ++i)
            bits[lsb + i] = ((arg >> i) & 1u) != 0;
        push();
        break;
    case Kind::Swap:
        for (int i = 0; i < op.width / 2; ++i) {
            const bool low = bits[lsb + i];
            bits[lsb + i] = bits[lsb + op.width / 2 + i];
            bits[lsb + op.width / 2 + i] = low;
        }
        push();
        break;
    case Kind::Shift:
        carry = shift(static_cast<int>(arg)) ? 1 : 0;
        push();
        break;
    case Kind::Shifted:
        shift(op.direction);
        push();
        break;
    case Kind::Rotate:
        if (shift(op.direction)) {
            push();
            bits[op.direction == left ? lsb : msb] = true;
        }
        push();
        break;
    }

    Outcome outcome{static_cast<quint32>(bits.to_ulong()), carry, {}};
    quint32 shownValue = start;
    for (const quint32 pushed : pushes) {
        if (pushed != shownValue)
            outcome.shown << QString::number(pushed);
        shownValue = pushed;
    }
    return outcome;
}

QString hex8(quint32 value)
{
    return "0x" + QStringLiteral("%1").arg(value, 8, 16, QChar(u'0')).toUpper();
}

QString widthName(int bytes)
{
    return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

QString call(const Operation& op, int lane, quint32 arg)
{
    QStringList args;
    if (op.kind == Kind::Fill)
        args << "0x" + QStringLiteral("%1").arg(arg, op.width / 4, 16, QChar(u'0')).toUpper();
    if (op.kind == Kind::Shift)
        args << (arg == left ? "left" : "right");
    if (op.width < 32)
        args << QString::number(lane);
    return args.isEmpty() ? op.name : op.name + '(' + args.join(", ") + ')';
}

void addRow(const QString& name, int bytes, const QString& op, int lane, quint32 arg, quint32 start,
            quint32 result, int carry, const QStringList& shown)
{
    QTest::newRow(qPrintable(name))
        << bytes << op << lane << arg << start << result << carry << shown;
}

} // namespace

class TestLaneOperations : public QObject {
    Q_OBJECT

private slots:
    void operation_data();
    void operation();
    void copyMem_data();
    void copyMem();
    void busyClipboard();
};

void TestLaneOperations::operation_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("lane");
    QTest::addColumn<quint32>("arg");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<quint32>("result");
    QTest::addColumn<int>("carry");
    QTest::addColumn<QStringList>("shown");

    // Every operation on every lane of the main window's register, and on the lanes the byte
    // and word dialogs' narrower registers hold, against values whose lanes differ and whose
    // lane edges carry.
    const std::vector<quint32> starts = {
        0x00000000, 0xFFFFFFFF, 0x80000000, 0x00000001, 0x12345678, 0x80808080,
        0x01010101, 0x7F7F7F7F, 0xFEFEFEFE, 0x00008000, 0x00010000, 0x00800000,
        0xA5A5A5A5, 0x5A5A5A5A, 0x12005678, 0x8001FF00,
    };
    for (const int bytes : {4, 2, 1}) {
        const quint32 widthMask = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
        std::vector<quint32> seen;
        for (const quint32 wideStart : starts) {
            const quint32 start = wideStart & widthMask;
            if (std::find(seen.begin(), seen.end(), start) != seen.end())
                continue;
            seen.push_back(start);
            for (const auto& op : operations()) {
                if (op.width > 8 * bytes)
                    continue;
                std::vector<quint32> args{0};
                if (op.kind == Kind::Fill)
                    args = op.width == 8 ? std::vector<quint32>{0x00, 0xFF, 0xA5}
                                         : std::vector<quint32>{0x0000, 0xFFFF, 0x5AA5};
                if (op.kind == Kind::Shift)
                    args = {left, right};
                for (int lane = 0; lane < 8 * bytes / op.width; ++lane) {
                    for (const quint32 arg : args) {
                        const Outcome expected = reference(op, lane, arg, start);
                        const QString name =
                            widthName(bytes) + ": " + call(op, lane, arg) + " on " + hex8(start);
                        addRow(name, bytes, op.name, lane, arg, start, expected.value,
                               expected.carry, expected.shown);
                    }
                }
            }
        }
    }

    // The documented cases, written out.
    const auto edge = [](const QString& op, int lane, quint32 arg, quint32 start, quint32 result,
                         int carry, const QStringList& shown) {
        addRow("edge: " + call(operationNamed(op), lane, arg) + " on " + hex8(start), 4, op, lane,
               arg, start, result, carry, shown);
    };
    edge("ShlByte", 3, 0, 0x80000000, 0x00000000, noCarry, {"0"});
    edge("RotlByte", 3, 0, 0x80000000, 0x01000000, noCarry, {"0", "16777216"});
    edge("RotrByte", 0, 0, 0x00000001, 0x00000080, noCarry, {"0", "128"});
    edge("RotlWord", 1, 0, 0x80000000, 0x00010000, noCarry, {"0", "65536"});
    edge("RotrWord", 0, 0, 0x00000001, 0x00008000, noCarry, {"0", "32768"});
    edge("Rotl32b", 0, 0, 0x80000000, 0x00000001, noCarry, {"0", "1"});
    edge("Rotr32b", 0, 0, 0x00000001, 0x80000000, noCarry, {"0", "2147483648"});
    edge("Shr32b", 0, 0, 0xFFFFFFFF, 0x7FFFFFFF, noCarry, {"2147483647"});
    edge("Shl32b", 0, 0, 0xFFFFFFFF, 0xFFFFFFFE, noCarry, {"4294967294"});
    edge("ChgBytes", 1, 0, 0x12345678, 0x34125678, noCarry, {"873617016"});
    edge("ChgWords", 0, 0, 0x12345678, 0x56781234, noCarry, {"1450709556"});
    edge("ChgHalfByte", 0, 0, 0x12345678, 0x12345687, noCarry, {"305419911"});
    edge("ChgHalfByte", 0, 0, 0x000000A5, 0x0000005A, noCarry, {"90"});
    // A rotation whose carry is 0 is the matching shift.
    edge("RotlByte", 1, 0, 0x00004000, 0x00008000, noCarry, {"32768"});
    edge("ShlByte", 1, 0, 0x00004000, 0x00008000, noCarry, {"32768"});
    // Lane 2 is 0 already: the text stays, nothing fires.
    edge("SetByte", 2, 0, 0x12005678, 0x12005678, noCarry, {});
    edge("ShiftByte", 3, left, 0x80000000, 0x00000000, 1, {"0"});
    edge("Shift32b", 0, right, 0x00000001, 0x00000000, 1, {"0"});
    edge("ShiftWord", 0, left, 0x00004000, 0x00008000, 0, {"32768"});
}

// The operation's result, its carry, the field's text at each change event it raised, and the
// views afterwards; the views must agree after every single change event too, so a rotation
// that wraps shows the shifted value first.
void TestLaneOperations::operation()
{
    QFETCH(int, bytes);
    QFETCH(QString, op);
    QFETCH(int, lane);
    QFETCH(quint32, arg);
    QFETCH(quint32, start);
    QFETCH(quint32, result);
    QFETCH(int, carry);
    QFETCH(QStringList, shown);

    RegisterRig w;
    w.setUp(bytes);
    w.field->setValue(start);
    QCOMPARE(w.reg.Dword, start);
    VERIFY_VIEWS_AGREE(w);
    w.eventTexts.clear();

    w.field->changes = 0;
    const int returned = operationNamed(op).run(w.reg, lane, arg);

    QCOMPARE(w.reg.Dword, result);
    QCOMPARE(returned, carry);
    QCOMPARE(w.field->changes, shown.size());
    QCOMPARE(w.eventTexts, shown);
    VERIFY_VIEWS_AGREE(w);
}

void TestLaneOperations::copyMem_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, int bytes, double value, int first, int count,
                        const QString& text) {
        QTest::newRow(name) << bytes << value << first << count << text;
    };
    row("CopyMem(0, 32) of 0x12345678", 4, 0x12345678, 0, 32,
        "00010010 00110100 01010110 01111000 ");
    row("CopyMem(0, 8) of 0x12345678", 4, 0x12345678, 0, 8, "01111000 ");
    row("CopyMem(8, 8) of 0x12345678", 4, 0x12345678, 8, 8, "01010110 ");
    row("CopyMem(16, 8) of 0x12345678", 4, 0x12345678, 16, 8, "00110100 ");
    row("CopyMem(24, 8) of 0x12345678", 4, 0x12345678, 24, 8, "00010010 ");
    row("CopyMem(0, 32) of 0xFFFFFFFF", 4, 0xFFFFFFFF, 0, 32,
        "11111111 11111111 11111111 11111111 ");
    row("CopyMem(0, 16) of 0x5678, 2 bytes", 2, 0x5678, 0, 16, "01010110 01111000 ");
    row("CopyMem(0, 8) of 0xA5, 1 byte", 1, 0xA5, 0, 8, "10100101 ");
}

void TestLaneOperations::copyMem()
{
    QFETCH(int, bytes);
    QFETCH(double, value);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, text);

    RegisterRig w;
    w.setUp(bytes);
    w.field->setValue(value);
    w.clipboard.text = "stale";

    w.field->changes = 0;
    w.reg.CopyMem(first, count);

    QCOMPARE(w.clipboard.text, text);
    QCOMPARE(text.size(), count + count / 8);
    QCOMPARE(w.field->changes, 0);
    QCOMPARE(w.reg.Dword, static_cast<quint32>(value));
    VERIFY_VIEWS_AGREE(w);
}

void TestLaneOperations::busyClipboard()
{
    RegisterRig w;
    w.setUp(4);
    w.field->setValue(double(0x12345678));
    w.clipboard.text = "before";

    w.field->changes = 0;
    QString message;
    w.clipboard.busy = true;
    try {
        w.reg.CopyMem(0, 32);
    } catch (const std::runtime_error& error) {
        message = QString::fromUtf8(error.what());
    }

    QCOMPARE(message, QString("Cannot open clipboard"));
    QCOMPARE(w.clipboard.text, QString("before"));
    QCOMPARE(w.field->changes, 0);
    QCOMPARE(w.reg.Dword, 0x12345678u);
    VERIFY_VIEWS_AGREE(w);
}

QTEST_GUILESS_MAIN(TestLaneOperations)
#include "test_lane_operations.moc"
