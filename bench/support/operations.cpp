// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/operations.h"

#include "forms/flane.h"
#include "forms/fmain.h"
#include "forms/forms.h"
#include "platform/buttons.h"
#include "platform/edit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace tavrel::bench {

namespace {

std::uint32_t setLane(std::uint32_t value, int lane, std::uint32_t byte)
{
    const std::uint32_t mask = 0xFFu << (8 * lane);
    return (value & ~mask) | ((byte << (8 * lane)) & mask);
}

// A shift of `bits` bits at `lsb`, and for a rotation the wrapped bit set after it.
std::vector<std::uint32_t> shifted(std::uint32_t value, int lsb, int bits, bool left, bool rotate)
{
    const std::uint32_t mask = bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1) << lsb;
    const std::uint32_t x = (value & mask) >> lsb;
    const std::uint32_t out = left ? (x >> (bits - 1)) & 1u : x & 1u;
    const std::uint32_t moved = left ? x << 1 : x >> 1;
    const std::uint32_t first = (value & ~mask) | ((moved << lsb) & mask);
    if (!rotate || out == 0)
        return {first};
    const std::uint32_t wrap = left ? 1u : 1u << (bits - 1);
    return {first, first | ((wrap << lsb) & mask)};
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "benchmark operation failed: %s\n", what);
    std::abort();
}

} // namespace

void settle()
{
    QCoreApplication::processEvents();
}

std::vector<std::uint32_t> pushesOf(const Op& op, std::uint32_t value)
{
    switch (op.kind) {
    case Op::Cell:
        return {value ^ (1u << op.index)};
    case Op::ByteDialog:
        return {value ^ (1u << (8 * op.lane))};
    case Op::Lane: {
        const int lsb = 8 * op.lane;
        const std::uint32_t byte = (value >> lsb) & 0xFFu;
        switch (static_cast<Tool>(op.index)) {
        case Tool::Set0:
            return {setLane(value, op.lane, 0)};
        case Tool::Set1:
            return {setLane(value, op.lane, 0xFF)};
        case Tool::Swap:
            return {setLane(value, op.lane, (byte << 4) | (byte >> 4))};
        case Tool::Copy:
            return {};
        case Tool::Rotl:
            return shifted(value, lsb, 8, true, true);
        case Tool::Rotr:
            return shifted(value, lsb, 8, false, true);
        case Tool::Shl:
            return shifted(value, lsb, 8, true, false);
        case Tool::Shr:
            return shifted(value, lsb, 8, false, false);
        }
        break;
    }
    case Op::WholeValue:
        switch (static_cast<Tool>(op.index)) {
        case Tool::Set0:
            return {0};
        case Tool::Set1:
            return {0xFFFFFFFFu};
        case Tool::Swap:
            return {std::rotl(value, 16)};
        case Tool::Copy:
            return {};
        case Tool::Rotl:
            return shifted(value, 0, 32, true, true);
        case Tool::Rotr:
            return shifted(value, 0, 32, false, true);
        case Tool::Shl:
            return shifted(value, 0, 32, true, false);
        case Tool::Shr:
            return shifted(value, 0, 32, false, false);
        }
        break;
    }
    return {};
}

namespace {

// The program's control that starts `op`.
QWidget* control(const Op& op)
{
    switch (op.kind) {
    case Op::Cell:
        return FMain->Ed[op.index];
    case Op::Lane:
        return FMain->laneButtons.at(static_cast<std::size_t>(op.lane))
            .at(static_cast<std::size_t>(op.index));
    case Op::WholeValue:
        return FMain->toolBarButtons.at(static_cast<std::size_t>(op.index));
    case Op::ByteDialog: {
        PushButton* const openers[] = {FMain->Button2, FMain->Button3, FMain->Button4,
                                       FMain->Button5};
        return openers[op.lane];
    }
    }
    return nullptr;
}

} // namespace

QList<QWidget*> clickedBy(const Op& op)
{
    if (op.kind == Op::ByteDialog)
        return {control(op), FByte->Ed[0], FByte->BBOk};
    return {control(op)};
}

void runOnProgram(const Op& op)
{
    switch (op.kind) {
    case Op::Cell:
    case Op::Lane:
    case Op::WholeValue:
        click(control(op));
        return;
    case Op::ByteDialog: {
        // Queued before the click that opens the editor, so that it runs inside its modal loop.
        QMetaObject::invokeMethod(
            FByte,
            [] {
                if (!FByte->isVisible())
                    fail("the byte editor is not shown");
                settle();
                click(FByte->Ed[0]);
                settle();
                click(FByte->BBOk);
            },
            Qt::QueuedConnection);
        click(control(op));
        if (FByte->isVisible())
            fail("the byte editor stayed open");
        return;
    }
    }
}

void BareView::push(std::uint32_t value)
{
    if (value == m_shown)
        return; // the field's text stays, so nothing is redrawn
    static const QString digits[2] = {QStringLiteral("0"), QStringLiteral("1")};
    m_window.decimal->setText(QString::number(value));
    const std::uint32_t changed = value ^ m_shown;
    for (int i = 0; i < m_bits; ++i)
        if ((changed >> i) & 1u)
            m_window.cells[i]->setText(digits[(value >> i) & 1u]);
    m_window.hex->setText(QStringLiteral("%1").arg(value, m_bits / 4, 16, QChar('0')).toUpper());
    m_shown = value;
}

BareProgram::BareProgram(BareWindows& windows)
    : m_windows(windows), m_main(windows.main, 32), m_byte(windows.byte, 8)
{
    windows.byte.window->setWindowModality(Qt::ApplicationModal);
}

void BareProgram::run(const Op& op)
{
    if (op.kind != Op::ByteDialog) {
        for (const std::uint32_t value : pushesOf(op, m_main.value()))
            m_main.push(value);
        return;
    }
    // Shown modally (the platform activates it): the lane loaded on showing, bit 0 inverted and
    // repainted inside the modal loop, then hidden and the main view updated.
    const std::uint32_t lane = (m_main.value() >> (8 * op.lane)) & 0xFFu;
    QWidget* dialog = m_windows.byte.window.get();
    QEventLoop loop;
    QMetaObject::invokeMethod(
        dialog,
        [this, lane, &loop] {
            settle();
            m_byte.push(lane ^ 1u);
            settle();
            loop.quit();
        },
        Qt::QueuedConnection);
    dialog->show();
    m_byte.push(lane);
    loop.exec(QEventLoop::DialogExec);
    dialog->hide();
    // As when any modal dialog closes, the window under it becomes the active one again.
    m_windows.main.window->activateWindow();
    m_main.push(pushesOf(op, m_main.value()).front());
}

} // namespace tavrel::bench
