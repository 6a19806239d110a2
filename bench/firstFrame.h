#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

// What a start-up benchmark program tells startup_compare, one line each on standard output:
// "phase NAME NANOSECONDS" and, at the first frame, "maxrss_kib KIB". CLOCK_MONOTONIC is one
// clock for every process on the machine, so the launcher can subtract its own spawn time.
namespace bench {

inline long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

inline void markPhase(const char* name) {
    std::printf("phase %s %lld\n", name, monotonicNanoseconds());
}

// Watches the window for its first paint event and ends the program once that frame is out.
// The paint event comes while Qt repaints the window; the queued call runs only after that
// repaint has painted every child and flushed the frame to the window system.
class FirstFrameWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [] {
                markPhase("first-frame");
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("maxrss_kib %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace bench
