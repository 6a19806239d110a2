#pragma once

#include <thread>

// Runs fontconfig's own start-up, reading its configuration files and font caches, on a thread
// of its own from construction, so that it overlaps QApplication connecting to the display; Qt
// asks fontconfig for the same set-up when the first font is added, and then finds it done.
// wait() returns once the thread has ended; the destructor waits too. Where the program is built
// without fontconfig (Windows), it does nothing.
class FontconfigWarmUp {
public:
    FontconfigWarmUp();
    void wait();

private:
    std::jthread thread_;
};
