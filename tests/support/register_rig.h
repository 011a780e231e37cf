// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A register bound to a field, a hexadecimal text and cells the way a window binds them, for the
// register's own tests: on plain fakes of the ports (RegisterRig), or on the real controls where
// a test needs what only they do (RegisterWindow, register_window.h).

#include "fake_ports.h"
#include "register/bit_cell.h"
#include "register/bit_register.h"
#include "register/ports.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>

namespace tavrel::test {

// How the decimal field's text must relate to the value: exactly its decimal digits, or, while
// the user types, whatever text stands for it.
enum class FieldText { Exact, Typed };

// The register and its views. The field's change event is handled like the windows'
// CEdDecChange (fieldChanged); each one is recorded, and the views are checked right after it
// has been handled.
template <typename Field, typename Text> struct RegisterRigOf {
    RegisterRigOf(Field& field, Text& hex, const std::array<Text*, 32>& cellEdits,
                  Clipboard& clipboard)
        : field(&field), hex(&hex), cellEdits(cellEdits), reg(clipboard)
    {
        // Not a value any register shows after its set-up.
        hex.setEditText("AAAAAAAA");
    }
    RegisterRigOf(const RegisterRigOf&) = delete;
    RegisterRigOf& operator=(const RegisterRigOf&) = delete;

    void setUp(int bytes)
    {
        for (int i = 0; i < 8 * bytes; ++i)
            cells[i].Init(*cellEdits[i]);
        reg.Init(*field, *hex, bytes);
        for (int i = 0; i < 8 * bytes; ++i)
            reg.AddCell(cells[i]);
    }

    void fieldChanged()
    {
        reg.ApplyValue(truncToDword(field->value()));
        eventTexts << field->text();
        const QString fault =
            viewsDisagree(field->hasFocus() ? FieldText::Typed : FieldText::Exact);
        if (!fault.isEmpty())
            eventFaults << fault;
    }

    [[nodiscard]] QString viewsDisagree(FieldText fieldText = FieldText::Exact) const;

    Field* field;
    Text* hex;
    std::array<Text*, 32> cellEdits;
    std::array<TBitCell, 32> cells{};
    TBitRegister reg;
    QStringList eventTexts;  // the field's text at each change event
    QStringList eventFaults; // what disagreed right after a change event was handled
};

// Empty when every view shows the register's value; otherwise the first disagreement.
template <typename Field, typename Text>
QString RegisterRigOf<Field, Text>::viewsDisagree(FieldText fieldText) const
{
    const quint32 value = reg.Dword;
    if (reg.Bytes < 4 && (quint64{value} >> (8 * reg.Bytes)) != 0)
        return QStringLiteral("Dword %1 is wider than %2 bytes").arg(value).arg(reg.Bytes);
    // Cells past the 32 of this window are checked by the test that adds them.
    for (int i = 0; i < std::min(reg.Count, 32); ++i) {
        const int bit = (value >> i) & 1u;
        const QString digit = QString::number(bit);
        if (reg.Cells[i] != &cells[i])
            return QStringLiteral("cell %1 is not bound in bit order").arg(i);
        if (cells[i].Bit != bit || QString::fromStdString(cells[i].BitText) != digit ||
            cellEdits[i]->text() != digit)
            return QStringLiteral("cell %1 shows Bit %2, BitText \"%3\", text \"%4\" for %5")
                .arg(i)
                .arg(cells[i].Bit)
                .arg(QString::fromStdString(cells[i].BitText), cellEdits[i]->text())
                .arg(value);
    }
    if (fieldText == FieldText::Exact && field->text() != QString::number(value))
        return QStringLiteral("field shows \"%1\" for %2").arg(field->text()).arg(value);
    if (fieldText == FieldText::Typed && truncToDword(field->textValue()) != value)
        return QStringLiteral("field's text \"%1\" stands for %2, not %3")
            .arg(field->text())
            .arg(field->textValue())
            .arg(value);
    const QString hexText =
        QStringLiteral("%1").arg(value, 2 * reg.Bytes, 16, QChar(u'0')).toUpper();
    if (hex->text() != hexText)
        return QStringLiteral("hexadecimal edit shows \"%1\" for %2").arg(hex->text(), hexText);
    for (int k = 0; k < 4; ++k)
        if (reg.ByteCopy[k] != ((value >> (8 * k)) & 0xFFu))
            return QStringLiteral("ByteCopy[%1] is %2 for %3")
                .arg(k)
                .arg(reg.ByteCopy[k])
                .arg(value);
    for (int j = 0; j < 2; ++j)
        if (reg.WordCopy[j] != ((value >> (16 * j)) & 0xFFFFu))
            return QStringLiteral("WordCopy[%1] is %2 for %3")
                .arg(j)
                .arg(reg.WordCopy[j])
                .arg(value);
    return {};
}

// The fakes a RegisterRig binds, constructed before it.
struct FakeControls {
    FakeControls()
    {
        for (int i = 0; i < 32; ++i)
            cellPointers[i] = &cellTexts[i];
    }

    FakeField fakeField;
    FakeText hexText;
    std::array<FakeText, 32> cellTexts;
    std::array<FakeText*, 32> cellPointers{};
    FakeClipboard clipboard;
};

struct RegisterRig : FakeControls, RegisterRigOf<FakeField, FakeText> {
    RegisterRig() : RegisterRigOf(fakeField, hexText, cellPointers, clipboard)
    {
        fakeField.onChange = [this] { fieldChanged(); };
    }
};

} // namespace tavrel::test

// Every view agrees with the register now, and agreed right after each change event.
#define VERIFY_VIEWS_AGREE(w, ...)                                                                 \
    do {                                                                                           \
        const QString fault_ = (w).viewsDisagree(__VA_ARGS__);                                     \
        QVERIFY2(fault_.isEmpty(), qPrintable(fault_));                                            \
        QVERIFY2((w).eventFaults.isEmpty(), qPrintable((w).eventFaults.join("; ")));               \
    } while (false)
