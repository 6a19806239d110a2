#include "FontconfigWarmUp.h"

#ifdef WHEELLOAD_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontconfigWarmUp::FontconfigWarmUp() {
#ifdef WHEELLOAD_HAVE_FONTCONFIG
    // fontconfig makes its configuration current atomically: had Qt asked first, one of the two
    // loads would simply be dropped.
    thread_ = std::jthread([] { FcInit(); });
#endif
}

void FontconfigWarmUp::wait() {
    if (thread_.joinable())
        thread_.join();
}
