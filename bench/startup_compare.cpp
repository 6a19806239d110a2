// Starts two programs in turn, each RUNS times, and compares their start-up: the time from
// spawning the process to its first frame, and its peak resident memory at that moment. Both
// report through the lines of firstFrame.h. The ratios are the first program's over the
// second's.
//
//   startup_compare RUNS NAME=PROGRAM NAME=PROGRAM
//
// The order flips every round, so that neither always runs on the other's warm caches; the
// first two rounds only warm the caches up and are not counted.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kWarmUpRounds = 2;
constexpr int kRunTimeoutMs = 30'000;
constexpr double kTarget = 1.25;

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct Run {
    std::map<std::string, double> phaseMs; // since the spawn
    double maxRssMib = 0;
};

Run runOnce(const std::string& path) {
    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::string program = path;
    std::array<char*, 2> argv{program.data(), nullptr};

    pid_t pid = 0;
    const long long spawned = monotonicNanoseconds();
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (error != 0)
        throw std::runtime_error("cannot start " + path);

    std::string output;
    std::array<char, 4096> buffer{};
    pollfd readable{pipeEnds[0], POLLIN, 0};
    for (;;) {
        if (poll(&readable, 1, kRunTimeoutMs) <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            throw std::runtime_error(path + " showed no frame within 30 s");
        }
        const ssize_t n = read(pipeEnds[0], buffer.data(), buffer.size());
        if (n <= 0)
            break;
        output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(path + " failed: " + output);

    Run run;
    std::istringstream lines(output);
    std::string word;
    while (lines >> word) {
        if (word == "phase") {
            std::string name;
            long long at = 0;
            lines >> name >> at;
            run.phaseMs[name] = static_cast<double>(at - spawned) / 1e6;
        } else if (word == "maxrss_kib") {
            long kib = 0;
            lines >> kib;
            run.maxRssMib = static_cast<double>(kib) / 1024.0;
        }
    }
    if (!run.phaseMs.contains("first-frame"))
        throw std::runtime_error(path + " told no first frame: " + output);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double medianOf(const std::vector<Run>& runs, const std::string& phase) {
    std::vector<double> values;
    for (const Run& run : runs)
        if (const auto found = run.phaseMs.find(phase); found != run.phaseMs.end())
            values.push_back(found->second);
    return values.empty() ? -1 : median(values);
}

double medianRss(const std::vector<Run>& runs) {
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(run.maxRssMib);
    return median(values);
}

// A phase that one of the programs does not have shows as "-".
std::string milliseconds(double value) {
    if (value < 0)
        return "-";
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", value);
    return text.data();
}

const char* verdict(double ratio) {
    return ratio <= kTarget ? "within target" : "OVER TARGET";
}

} // namespace

int main(int argc, char* argv[]) {
    const auto nameAndPath = [](std::string argument) {
        const std::size_t equals = argument.find('=');
        return equals == std::string::npos
                   ? std::pair{argument, argument}
                   : std::pair{argument.substr(0, equals), argument.substr(equals + 1)};
    };
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM NAME=PROGRAM\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const auto [programName, program] = nameAndPath(argv[2]);
    const auto [emptyName, empty] = nameAndPath(argv[3]);
    const char* platform = std::getenv("QT_QPA_PLATFORM");

    std::vector<Run> programRuns;
    std::vector<Run> emptyRuns;
    try {
        for (int round = 0; round < kWarmUpRounds + runs; ++round) {
            const bool counted = round >= kWarmUpRounds;
            const auto measure = [&](const std::string& path, std::vector<Run>& into) {
                Run run = runOnce(path);
                if (counted)
                    into.push_back(std::move(run));
            };
            if (round % 2 == 0) {
                measure(program, programRuns);
                measure(empty, emptyRuns);
            } else {
                measure(empty, emptyRuns);
                measure(program, programRuns);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_compare: %s\n", e.what());
        return 1;
    }

    const double programMs = medianOf(programRuns, "first-frame");
    const double emptyMs = medianOf(emptyRuns, "first-frame");
    const double programRss = medianRss(programRuns);
    const double emptyRss = medianRss(emptyRuns);
    std::printf("Start-up on QT_QPA_PLATFORM=%s, median of %d alternating runs each\n",
                platform ? platform : "(default)", runs);
    std::printf("  %-26s %14s %14s %7s\n", "", programName.c_str(), emptyName.c_str(), "ratio");
    std::printf("  %-26s %14.1f %14.1f %7.2f  %s\n", "spawn to first frame (ms)", programMs,
                emptyMs, programMs / emptyMs, verdict(programMs / emptyMs));
    std::printf("  %-26s %14.1f %14.1f %7.2f  %s\n", "peak resident memory (MiB)", programRss,
                emptyRss, programRss / emptyRss, verdict(programRss / emptyRss));
    std::printf("  phases, median ms from the spawn to the end of:\n");
    for (const char* phase : {"main", "application", "setup", "window", "shown", "first-frame"}) {
        std::printf("  %-26s %14s %14s\n", phase,
                    milliseconds(medianOf(programRuns, phase)).c_str(),
                    milliseconds(medianOf(emptyRuns, phase)).c_str());
    }
    return 0;
}
