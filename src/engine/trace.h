#pragma once
// The debug trace: one function, no levels. Goes to stderr, and to a file when asked.
#include <functional>
#include <string>

namespace eng {

void trace(const std::string& line);

// Also append every line to this file ("" stops).
void setTraceFile(const std::string& path);

// Tests capture the trace; a null hook restores the default. The hook sees every line;
// stderr output goes on unless `quiet` is true.
void setTraceHook(std::function<void(const std::string&)> hook, bool quiet = false);

}  // namespace eng
