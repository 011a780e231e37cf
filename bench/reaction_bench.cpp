// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Reaction benchmark, offscreen: each operation's full loop in the real program (real mouse
// events through the application object, handlers, register, field and repaint) against the bare
// cost of the widget updates it causes (plain QLineEdit::setText on the texts that change, then
// the same repaint), and a count of the paint events each operation causes.
//
//   tavrel_reaction_bench [Google Benchmark flags]   (see run_reaction.sh)

#include "support/operations.h"
#include "support/paint_audit.h"
#include "support/real_program.h"

#include "forms/fmain.h"
#include "platform/calc_edit.h"

#include <benchmark/benchmark.h>

#include <QTextStream>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace tavrel;
using namespace tavrel::bench;

namespace {

// One operation as a cycle of steps that returns to its starting value, so that every
// iteration does the same work.
struct Case {
    const char* name;
    const char* what;
    std::uint32_t start;
    std::vector<Op> cycle;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"BitClick", "bit-cell click (Ed5)", 0, {cellClick(5)}},
        {"ByteRotation",
         "byte rotation with wrap, 2 pushes (SBRotl0 on AA, SpeedButton3 on 55)",
         0xAA,
         {laneTool(Tool::Rotl, 0), laneTool(Tool::Rotr, 0)}},
        {"WholeShift",
         "whole-value shift, 32 cells change (SBShl32b, SBShr32b)",
         0x55555555,
         {wholeTool(Tool::Shl), wholeTool(Tool::Shr)}},
        {"DialogEnter",
         "Button2, FByte shown modally, its Ed0 clicked, Ввести",
         0,
         {byteDialog(0)}},
    };
    return all;
}

std::uint32_t after(const Case& c, std::int64_t steps)
{
    std::uint32_t value = c.start;
    for (std::int64_t i = 0; i < steps; ++i)
        value = pushesOf(c.cycle[i % c.cycle.size()], value).back();
    return value;
}

void startProgram(std::uint32_t value)
{
    FMain->CEdDec->setValue(value);
    settle();
}

void programLoop(benchmark::State& state, const Case& c)
{
    startProgram(c.start);
    std::size_t step = 0;
    for (auto _ : state) {
        runOnProgram(c.cycle[step]);
        settle();
        step = (step + 1) % c.cycle.size();
    }
    if (FMain->Register.Dword != after(c, state.iterations()))
        state.SkipWithError("the program's value is not what the operations make");
}

void bareLoop(benchmark::State& state, const Case& c, BareProgram& bare)
{
    bare.setValue(c.start);
    settle();
    std::size_t step = 0;
    for (auto _ : state) {
        bare.run(c.cycle[step]);
        settle();
        step = (step + 1) % c.cycle.size();
    }
}

// Whether the run ended without a time to compare: it failed, or (since Google Benchmark 1.8,
// which replaced the run's error flag with a reason for skipping it) it was skipped.
template <typename Run> bool endedWithoutTime(const Run& run)
{
    if constexpr (requires { run.skipped; })
        return bool(run.skipped);
    else
        return run.error_occurred;
}

// The console report, plus the paired ratio per operation at the end (medians over the
// repetitions, CPU time of the one thread, which other processes on the machine disturb least).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (endedWithoutTime(run))
                continue;
            const Time time{run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.str()].push_back(time);
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.str()] = time;
        }
    }

    void printRatios() const
    {
        QTextStream out(stdout);
        out << "\nfull loop against bare widget updates (median of repetitions, CPU time; "
               "target <= 1.50)\n";
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg("operation", -14)
                   .arg("tavrel us", 10)
                   .arg("bare us", 10)
                   .arg("ratio", 7)
                   .arg("ratio(real)", 12);
        for (const Case& c : cases()) {
            const auto program = median(std::string(c.name) + "/tavrel");
            const auto bare = median(std::string(c.name) + "/bare");
            if (program.cpu <= 0 || bare.cpu <= 0)
                continue;
            const double ratio = program.cpu / bare.cpu;
            out << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
                       .arg(c.name, -14)
                       .arg(program.cpu, 10, 'f', 1)
                       .arg(bare.cpu, 10, 'f', 1)
                       .arg(ratio, 7, 'f', 2)
                       .arg(program.real / bare.real, 12, 'f', 2)
                       .arg(ratio <= 1.5 ? "ok" : "MISSED");
        }
    }

private:
    struct Time {
        double cpu;
        double real;
    };

    [[nodiscard]] Time median(const std::string& name) const
    {
        if (const auto aggregate = m_medians.find(name); aggregate != m_medians.end())
            return aggregate->second;
        const auto found = m_times.find(name);
        if (found == m_times.end() || found->second.empty())
            return {0, 0};
        std::vector<Time> v = found->second;
        const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), mid, v.end(),
                         [](const Time& a, const Time& b) { return a.cpu < b.cpu; });
        const double cpu = mid->cpu;
        std::nth_element(v.begin(), mid, v.end(),
                         [](const Time& a, const Time& b) { return a.real < b.real; });
        return {cpu, mid->real};
    }

    std::map<std::string, std::vector<Time>> m_times; // each repetition's
    std::map<std::string, Time> m_medians;            // when only aggregates are reported
};

// Which widgets one step of each operation repaints, on both sides, and the needless ones.
int auditRepaints(BareProgram& bare, BareWindows& bareWindows)
{
    QTextStream out(stdout);
    out << "Repaints per operation (one step, after the same step once unmeasured)\n";
    int needless = 0;
    for (const Case& c : cases()) {
        const Op& op = c.cycle.front();
        PaintReport program, plain;
        {
            startProgram(c.start);
            runOnProgram(op); // the first step may move the focus; audit the second time
            startProgram(c.start);
            PaintAudit audit(programWindows());
            program = audit.run([&] { runOnProgram(op); }, clickedBy(op));
        }
        {
            bare.setValue(c.start);
            settle();
            PaintAudit audit(bareWindows.windows());
            plain = audit.run([&] { bare.run(op); }, {});
        }
        out << "  " << c.name << ": " << c.what << "\n    tavrel " << program.paints
            << " paints: " << program.painted.join(", ") << "\n    bare   " << plain.paints
            << " paints: " << plain.painted.join(", ") << '\n';
        if (!program.needless.isEmpty())
            out << "    NEEDLESS: " << program.needless.join(", ") << '\n';
        if (!plain.needless.isEmpty())
            out << "    (the baseline repaints unchanged controls too: "
                << plain.needless.join(", ") << ")\n";
        needless += int(program.needless.size());
    }
    out << (needless == 0 ? "No operation repaints a control whose text did not change.\n"
                          : QStringLiteral("%1 needless control repaints.\n").arg(needless))
        << '\n';
    out.flush();
    return needless;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    silenceRaiseWarnings();
    Application application(argc, argv);
    createProgram(application);
    BareWindows bareWindows;
    bareWindows.main.window->show();
    BareProgram bare(bareWindows);
    settle();

    auditRepaints(bare, bareWindows);

    for (const Case& c : cases()) {
        benchmark::RegisterBenchmark((std::string(c.name) + "/tavrel").c_str(),
                                     [&c](benchmark::State& state) { programLoop(state, c); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            (std::string(c.name) + "/bare").c_str(),
            [&c, &bare](benchmark::State& state) { bareLoop(state, c, bare); })
            ->Unit(benchmark::kMicrosecond);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
