// Figures of the running process that whole-session tests compare.
#pragma once

#include <ctime>
#ifdef __EMSCRIPTEN__
#include <malloc.h>
#endif
#include <fstream>
#include <string>

// Resident memory of this process, in KiB (-1 when unknown). As WebAssembly
// under Node, /proc tells of Node itself: the memory the program has taken
// from its heap stands in.
inline long resident_kib() {
#ifdef __EMSCRIPTEN__
    return static_cast<long>(mallinfo().uordblks / 1024);
#else
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
#endif
}

// A clock shared by all processes of the machine, in milliseconds.
inline double monotonic_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
