// SPDX-License-Identifier: MIT
// Measures start-up as the desktop sees it, from outside the programs: the time from just before
// a program is executed to the first Damage event on its top-level window, which is when its
// first frame reaches the X server, and its peak resident memory (VmHWM) at that moment and
// half a second later, once whatever it put off until after the first frame has run.
//
//   startup_compare ROUNDS NAME=PROGRAM NAME=PROGRAM NAME=PROGRAM
//
// Every round starts each program once, the order rotated by one from round to round, after
// one warm-up round that is not counted. The first program is held against the second (the
// targets) and both against the third. Figures are medians over the rounds; ratios are medians
// of the per-round ratios, so that a busy moment of the machine falls on all three programs of
// one round alike. Needs $DISPLAY: an X server with the DAMAGE extension and a window manager.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kWarmUpRounds = 1;
constexpr auto kRunTimeout = std::chrono::seconds(30);
constexpr auto kSettleTime = std::chrono::milliseconds(500);
constexpr double kTimeTarget = 1.20;
constexpr double kMemoryTarget = 1.10;

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process's peak resident set so far, from /proc; 0 once it is gone.
double peakRssMib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

struct Measurement {
    double firstFrameMs = 0;
    double rssAtFrameMib = 0;
    double rssSettledMib = 0;
};

// Our connection to the X server: told of every window made on the root, it asks for damage
// reports on each, and the first report from a window of the started process is its first frame.
class DamageWatch {
public:
    DamageWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot connect to the X server at $DISPLAY");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const std::array<std::uint32_t, 1> mask{XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, mask.data());
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        wmPid_ = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(atom);
        xcb_flush(connection_);
    }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;
    ~DamageWatch() { xcb_disconnect(connection_); }

    // Forgets the windows of earlier runs.
    void reset() {
        watched_.clear();
        drain(-1);
    }

    // Handles the events that have come; returns the time of the first frame of a window of
    // process `pid`, or a negative number if there was none.
    double drain(pid_t pid) {
        double frameAt = -1;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            const auto type = static_cast<std::uint8_t>(event->response_type & 0x7f);
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent != root_)
                    continue;
                xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                watched_.insert(created->window);
                xcb_flush(connection_);
            } else if (type == damageNotify_ && frameAt < 0) {
                const double at = monotonicMs();
                const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (pid > 0 && watched_.erase(damaged->drawable) &&
                    ownerOf(damaged->drawable) == pid)
                    frameAt = at;
            }
            // Errors come from windows that were gone before their damage report was asked for.
        }
        return frameAt;
    }

    int fileDescriptor() const { return xcb_get_file_descriptor(connection_); }

private:
    pid_t ownerOf(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        pid_t owner = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            owner = static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return owner;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    std::uint8_t damageNotify_ = 0;
    xcb_atom_t wmPid_ = XCB_ATOM_NONE;
    std::set<xcb_window_t> watched_;
};

std::string readAll(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<std::size_t>(n));
    return text;
}

Measurement runOnce(DamageWatch& watch, const std::string& path) {
    watch.reset();
    // What the program says goes to a file that is shown only if it fails.
    char logName[] = "/tmp/startup_compare.XXXXXX";
    const int log = mkstemp(logName);
    if (log < 0)
        throw std::runtime_error("cannot make a log file");
    unlink(logName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    std::string program = path;
    std::array<char*, 2> argv{program.data(), nullptr};

    pid_t pid = 0;
    const double spawned = monotonicMs();
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + path);

    const auto fail = [&](const std::string& what) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string said = readAll(log);
        close(log);
        throw std::runtime_error(path + " " + what + ":\n" + said);
    };
    double frameAt = -1;
    while ((frameAt = watch.drain(pid)) < 0) {
        if (monotonicMs() - spawned > std::chrono::milliseconds(kRunTimeout).count())
            fail("showed no frame within 30 s");
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            fail("ended before its first frame");
        pollfd readable{watch.fileDescriptor(), POLLIN, 0};
        poll(&readable, 1, 10);
    }
    Measurement measured;
    measured.firstFrameMs = frameAt - spawned;
    measured.rssAtFrameMib = peakRssMib(pid);
    std::this_thread::sleep_for(kSettleTime);
    measured.rssSettledMib = peakRssMib(pid);
    if (waitpid(pid, nullptr, WNOHANG) == pid)
        fail("ended by itself after its first frame");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(log);
    return measured;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Program {
    std::string name;
    std::string path;
    std::vector<Measurement> runs; // one a counted round
};

using Figure = double Measurement::*;

double medianOf(const Program& program, Figure figure) {
    std::vector<double> values;
    for (const Measurement& run : program.runs)
        values.push_back(run.*figure);
    return median(values);
}

double medianRatio(const Program& over, const Program& under, Figure figure) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < over.runs.size(); ++round)
        ratios.push_back(over.runs[round].*figure / (under.runs[round].*figure));
    return median(ratios);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ROUNDS NAME=PROGRAM NAME=PROGRAM NAME=PROGRAM\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::array<Program, 3> programs;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::string argument = argv[i + 2];
        const std::size_t equals = argument.find('=');
        programs[i].name = argument.substr(0, equals);
        programs[i].path = equals == std::string::npos ? argument : argument.substr(equals + 1);
    }

    try {
        DamageWatch watch;
        for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
            for (std::size_t turn = 0; turn < programs.size(); ++turn) {
                Program& program =
                    programs[(static_cast<std::size_t>(round) + turn) % programs.size()];
                const Measurement measured = runOnce(watch, program.path);
                if (round >= kWarmUpRounds)
                    program.runs.push_back(measured);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_compare: %s\n", e.what());
        return 1;
    }

    const auto& [program, floor, empty] = programs;
    std::printf("Start-up, medians of %d rounds, the order rotated every round\n", rounds);
    std::printf("  %-30s %9s %9s %9s %9s %9s %9s\n", "", program.name.c_str(), floor.name.c_str(),
                empty.name.c_str(), "p/floor", "p/empty", "floor/e");
    const auto row = [&](const char* label, Figure figure, double target) {
        const double ratio = medianRatio(program, floor, figure);
        std::printf("  %-30s %9.1f %9.1f %9.1f %9.3f %9.3f %9.3f", label, medianOf(program, figure),
                    medianOf(floor, figure), medianOf(empty, figure), ratio,
                    medianRatio(program, empty, figure), medianRatio(floor, empty, figure));
        if (target > 0)
            std::printf("  target <= %.2f: %s", target, ratio <= target ? "met" : "not met");
        std::printf("\n");
    };
    row("exec to first frame (ms)", &Measurement::firstFrameMs, kTimeTarget);
    row("peak RSS at first frame (MiB)", &Measurement::rssAtFrameMib, kMemoryTarget);
    row("peak RSS 0.5 s later (MiB)", &Measurement::rssSettledMib, 0);
    return 0;
}
