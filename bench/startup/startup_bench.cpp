// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up benchmark: runs two programs alternately, run by run, on the X display in $DISPLAY
// (an Xvfb without a window manager, see run_startup.sh). For each run it takes the time from
// exec to the X server's MapNotify of the program's first top-level window, watched on the root
// window, and the program's resident memory (VmRSS) a fixed time after that; then it ends the
// program. Beside the wall time it reads the CPU time the program's threads had used when the
// map arrived (/proc/PID/task/*/schedstat), which other processes on a busy machine disturb
// less. It prints every run, then medians, min-max and the paired ratio first/second (the median
// of the per-round ratios).
//
//   tavrel_startup_bench [--rounds N] [--warmup W] [--settle-ms MS] FIRST SECOND
//
// FIRST and SECOND are each a program's path, followed by its arguments after spaces.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int rounds = 15;
    int warmup = 2;
    int settleMs = 1500;
    std::string programs[2];
};

struct Run {
    double mapMs;
    double cpuMs;
    double faults;
    double rssMb;
};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "tavrel_startup_bench: %s\n", message.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options o;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto number = [&] {
            if (++i >= argc)
                fail(arg + " needs a number");
            return std::atoi(argv[i]);
        };
        if (arg == "--rounds")
            o.rounds = number();
        else if (arg == "--warmup")
            o.warmup = number();
        else if (arg == "--settle-ms")
            o.settleMs = number();
        else if (positional < 2)
            o.programs[positional++] = arg;
        else
            fail("usage: tavrel_startup_bench [--rounds N] [--warmup W] [--settle-ms MS] "
                 "FIRST SECOND");
    }
    if (positional != 2 || o.rounds < 1 || o.warmup < 0)
        fail("usage: tavrel_startup_bench [--rounds N] [--warmup W] [--settle-ms MS] "
             "FIRST SECOND");
    return o;
}

// A window may vanish between its event and our question about it.
int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::optional<pid_t> windowPid(Display* display, Window window)
{
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) != Success ||
        !data)
        return std::nullopt;
    std::optional<pid_t> pid;
    if (type == XA_CARDINAL && format == 32 && items == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
    return pid;
}

double residentMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0; // kB
    return -1;
}

// Time on a CPU of all the program's threads so far.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + '/' + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

// Page faults of the whole process so far, minor and major: each is kernel time the CPU column
// includes, and a measure of how much of the binaries and fonts start-up touches.
double pageFaults(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name in parentheses may hold spaces; the fields are counted after it.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    double minor = 0, major = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 10)
            minor = std::atof(field.c_str());
        else if (i == 12) {
            major = std::atof(field.c_str());
            break;
        }
    }
    return minor + major;
}

void endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Waits for the MapNotify of a top-level window of `pid`; returns when it arrived.
std::optional<Clock::time_point> awaitMap(Display* display, pid_t pid, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect)
                continue;
            const Clock::time_point seen = Clock::now();
            if (windowPid(display, event.xmap.window) == pid)
                return seen;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd waitFor{fd, POLLIN, 0};
        poll(&waitFor, 1, static_cast<int>(left.count()));
    }
}

std::vector<std::string> words(const std::string& command)
{
    std::vector<std::string> result;
    std::string word;
    for (const char c : command + ' ') {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            result.push_back(word);
            word.clear();
        }
    }
    return result;
}

Run measure(Display* display, const std::string& program, int settleMs)
{
    const std::vector<std::string> command = words(program);
    if (command.empty())
        fail("no program given");
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    XSync(display, True); // start with no stale events
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    const auto mapped = awaitMap(display, pid, start + std::chrono::seconds(20));
    if (!mapped) {
        endProgram(pid);
        fail(program + " mapped no window within 20 s");
    }
    const double cpu = cpuMs(pid);
    const double faults = pageFaults(pid);
    const double mapMs = std::chrono::duration<double, std::milli>(*mapped - start).count();
    std::this_thread::sleep_until(*mapped + std::chrono::milliseconds(settleMs));
    const double rssMb = residentMb(pid);
    endProgram(pid);
    return {mapMs, cpu, faults, rssMb};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The program's file name and its arguments.
std::string shortName(const std::string& command)
{
    const auto space = command.find(' ');
    const std::string path = command.substr(0, space);
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return space == std::string::npos ? name : name + command.substr(space);
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display in $DISPLAY");
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const std::string names[2] = {shortName(options.programs[0]), shortName(options.programs[1])};
    std::vector<Run> runs[2];
    const int total = options.warmup + options.rounds;
    for (int round = 0; round < total; ++round) {
        const bool warm = round < options.warmup;
        for (int p = 0; p < 2; ++p) {
            const Run run = measure(display, options.programs[p], options.settleMs);
            std::printf("%s %2d %-24s mapped %7.1f ms  CPU %6.1f ms  faults %5.0f  RSS %6.1f MB\n",
                        warm ? "warm-up" : "round  ", warm ? round + 1 : round - options.warmup + 1,
                        names[p].c_str(), run.mapMs, run.cpuMs, run.faults, run.rssMb);
            std::fflush(stdout);
            if (!warm)
                runs[p].push_back(run);
        }
    }

    // A measure as a pointer to its member of Run (an alias, which every clang-format version
    // lays out alike).
    using Field = double Run::*;
    struct Measure {
        const char* title;
        Field field;
    };
    const Measure measures[] = {{"exec to mapped, ms", &Run::mapMs},
                                {"CPU time until mapped, ms", &Run::cpuMs},
                                {"page faults until mapped", &Run::faults},
                                {"VmRSS after settle, MB", &Run::rssMb}};
    const auto column = [&runs](int p, Field field) {
        std::vector<double> v;
        for (const Run& r : runs[p])
            v.push_back(r.*field);
        return v;
    };
    std::printf("\n%-26s %8s %17s\n", "", "median", "min-max");
    for (const Measure& m : measures) {
        std::printf("%s\n", m.title);
        for (int p = 0; p < 2; ++p) {
            const std::vector<double> v = column(p, m.field);
            std::printf("  %-24s %8.1f %8.1f-%-8.1f\n", names[p].c_str(), median(v),
                        *std::min_element(v.begin(), v.end()),
                        *std::max_element(v.begin(), v.end()));
        }
    }
    std::printf("\npaired ratio %s/%s over %d rounds (median of per-round ratios, min-max):\n",
                names[0].c_str(), names[1].c_str(), options.rounds);
    for (const Measure& m : measures) {
        const std::vector<double> first = column(0, m.field), second = column(1, m.field);
        std::vector<double> ratio;
        for (std::size_t i = 0; i < first.size(); ++i)
            ratio.push_back(first[i] / second[i]);
        std::printf("  %-26s %.3f (%.3f-%.3f)\n", m.title, median(ratio),
                    *std::min_element(ratio.begin(), ratio.end()),
                    *std::max_element(ratio.begin(), ratio.end()));
    }
    XCloseDisplay(display);
    return 0;
}
