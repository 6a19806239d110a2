// SPDX-License-Identifier: MIT
// Preloaded into qtDBusExitProbe by the canary: holds Qt's D-Bus thread back just before glibc
// runs its thread-specific-data destructors, until the main thread has deleted a key at exit.
// That is the order a loaded machine gives now and then, made certain.
//   - The hold is the destructor of a key of its own, made before Qt's and so run before them,
//     and given a value in every thread that sets one of Qt's.
//   - A deleted key's destructor is skipped by glibc: with Qt Core's thread-data key deleted
//     first, the thread never lets go of its QThreadData.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/prctl.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The name Qt gives the thread: QDBusConnectionManager, cut to the 15 bytes Linux keeps.
constexpr char kQtDBusThreadName[] = "QDBusConnection";

pthread_key_t holdingKey;
std::atomic<bool> keyDeleted{false};

void holdQtDBusThread(void*) {
    char name[16] = {};
    prctl(PR_GET_NAME, name);
    if (std::strcmp(name, kQtDBusThreadName) != 0)
        return;
    for (int i = 0; i < 300 && !keyDeleted.load(); ++i)
        std::this_thread::sleep_for(10ms);
}

__attribute__((constructor)) void makeHoldingKey() {
    pthread_key_create(&holdingKey, holdQtDBusThread);
}

template <typename Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int pthread_setspecific(pthread_key_t key, const void* value) {
    static auto* const real = next<int(pthread_key_t, const void*)>("pthread_setspecific");
    if (value != nullptr && key != holdingKey)
        real(holdingKey, &holdingKey);
    return real(key, value);
}

extern "C" int pthread_key_delete(pthread_key_t key) {
    static auto* const real = next<int(pthread_key_t)>("pthread_key_delete");
    const int result = real(key);
    keyDeleted = true;
    // Long enough for the released thread to end before the process does.
    std::this_thread::sleep_for(500ms);
    return result;
}
