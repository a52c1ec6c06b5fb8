/*
 * Checks that a traced message reaches the hook and the trace file as one line, with an inner
 * newline turned into a space, and that lines from several threads stay whole.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/trace.h"

namespace {

TEST(Trace, HookSeesEveryLineAsOneLine) {
    std::vector<std::string> lines;
    eng::setTraceHook([&](const std::string& l) { lines.push_back(l); }, true);
    eng::trace("first");
    eng::trace("two\nparts");
    // The hook holds a reference to the local lines, so it has to go before they do.
    eng::setTraceHook(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "two parts");
}

TEST(Trace, FileGetsLinesUntilStopped) {
    char tmpl[] = "/tmp/mc_trace_XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    // The file is handed over by name, so the descriptor from mkstemp is not needed.
    close(fd);
    eng::setTraceHook([](const std::string&) {}, true);
    eng::setTraceFile(tmpl);
    eng::trace("kept");
    eng::setTraceFile("");
    eng::trace("not kept");
    eng::setTraceHook(nullptr);
    std::ifstream in(tmpl);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "kept\n");
    unlink(tmpl);
}

TEST(Trace, ManyThreadsNeverInterleave) {
    std::vector<std::string> lines;
    eng::setTraceHook([&](const std::string& l) { lines.push_back(l); }, true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) eng::trace("thread " + std::to_string(t));
        });
    for (auto& th : threads) th.join();
    eng::setTraceHook(nullptr);
    // 4 threads of 200 lines each; the hook appends without a lock, so the count also relies on
    // trace calling it from one thread at a time.
    ASSERT_EQ(lines.size(), 800u);
    for (const auto& l : lines) EXPECT_EQ(l.rfind("thread ", 0), 0u);
}

}  // namespace
