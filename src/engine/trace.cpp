/*
 * Sends each debug line to an optional hook, to stderr and to an optional file, all under one
 * mutex, so that lines from several threads do not mix and a setter swaps its target between two
 * lines.
 */
#include "trace.h"

#include <cstdio>
#include <mutex>

namespace eng {

namespace {

struct TraceState {
    std::mutex mutex;
    std::function<void(const std::string&)> hook;
    bool quiet = false;
    std::FILE* file = nullptr;
};

// Built on first use, so trace() also works while static objects are still being constructed.
TraceState& state() {
    static TraceState s;
    return s;
}

}  // namespace

void trace(const std::string& line) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // One line per call, whatever the caller passed.
    std::string text = line;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    // The hook runs with the mutex held, so it must not call trace() or the setters, which lock it
    // again.
    if (s.hook) s.hook(text);
    if (!s.hook || !s.quiet) std::fprintf(stderr, "[marrowcrest] %s\n", text.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", text.c_str());
        std::fflush(s.file);
    }
}

void setTraceFile(const std::string& path) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) std::fprintf(stderr, "[marrowcrest] trace: cannot open %s\n", path.c_str());
}

void setTraceHook(std::function<void(const std::string&)> hook, bool quiet) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hook = std::move(hook);
    s.quiet = s.hook ? quiet : false;
}

}  // namespace eng
