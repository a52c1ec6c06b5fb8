#include "platform.h"

#include <cstdlib>

#include "trace.h"

namespace eng {

namespace {
Platform* g_platform = nullptr;
}

Platform& platform() {
    if (!g_platform) {
        trace("platform: used before the program set it up");
        std::abort();
    }
    return *g_platform;
}

bool hasPlatform() {
    return g_platform != nullptr;
}

void setPlatform(Platform* p) {
    g_platform = p;
}

}  // namespace eng
