// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A fixed script of operations (10,000 by default) on the real program's windows, offscreen,
// each followed by its repaint; or, with --bare, the same script as the bare widget updates it
// causes on the baseline's windows. run_callgrind.sh counts the instructions of runScript only.
//
//   tavrel_script [--bare] [--ops N] [--only cell|lane|whole|dialog]
//
// --only keeps the script's operations of one kind, to see what that kind costs.

#include "support/operations.h"
#include "support/real_program.h"

#include "forms/fmain.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace tavrel;
using namespace tavrel::bench;

namespace {

// The same script every run: a fixed-seed generator picks 45% bit-cell clicks, 35% byte-lane
// tools, 19% whole-value tools and 1% byte-editor round trips.
std::vector<Op> makeScript(int count, int onlyKind)
{
    std::uint32_t seed = 20260101;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % below);
    };
    std::vector<Op> script;
    script.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(script.size()) < count) {
        const int pick = next(100);
        Op op;
        if (pick < 45)
            op = cellClick(next(32));
        else if (pick < 80)
            op = laneTool(timedTools.at(next(timedTools.size())), next(mainByteLanes));
        else if (pick < 99)
            op = wholeTool(timedTools.at(next(timedTools.size())));
        else
            op = byteDialog(next(4));
        if (onlyKind < 0 || op.kind == onlyKind)
            script.push_back(op);
    }
    return script;
}

// Not inlined: the instruction count is taken inside these two only. Returns how many
// operations left the program with another value than the script's model.
[[gnu::noinline]] int runScriptOnProgram(const std::vector<Op>& script,
                                         const std::vector<std::uint32_t>& expected)
{
    int wrong = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        runOnProgram(script[i]);
        settle();
        wrong += FMain->Register.Dword != expected[i];
    }
    return wrong;
}

[[gnu::noinline]] void runScriptOnBare(const std::vector<Op>& script, BareProgram& bare)
{
    for (const Op& op : script) {
        bare.run(op);
        settle();
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool onBare = false;
    int count = 10000;
    int onlyKind = -1;
    const char* const kinds[] = {"cell", "lane", "whole", "dialog"}; // in the order of Op::Kind
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bare") == 0)
            onBare = true;
        else if (std::strcmp(argv[i], "--ops") == 0 && i + 1 < argc)
            count = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            ++i;
            for (int k = 0; k < 4; ++k)
                if (std::strcmp(argv[i], kinds[k]) == 0)
                    onlyKind = k;
            if (onlyKind < 0) {
                std::fprintf(stderr, "--only takes cell, lane, whole or dialog\n");
                return 2;
            }
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const std::vector<Op> script = makeScript(count, onlyKind);
    std::vector<std::uint32_t> expected;
    std::uint32_t value = 0;
    for (const Op& op : script)
        expected.push_back(value = pushesOf(op, value).back());

    silenceRaiseWarnings();
    Application application(argc, argv);
    if (onBare) {
        BareWindows windows;
        windows.main.window->show();
        BareProgram bare(windows);
        settle();
        runScriptOnBare(script, bare);
        std::printf("bare widget updates: %d operations, final value %08X\n", count, value);
        return 0;
    }
    createProgram(application);
    settle();
    const int wrong = runScriptOnProgram(script, expected);
    std::printf("tavrel: %d operations, final value %08X, %d with another value than expected\n",
                count, FMain->Register.Dword, wrong);
    return wrong == 0 ? 0 : 1;
}
