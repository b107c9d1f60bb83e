// Figures of the running process that whole-session tests compare.
#pragma once

#include <ctime>
#include <fstream>
#include <string>

// Resident memory of this process, in KiB (-1 when unknown).
inline long resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// A clock shared by all processes of the machine, in milliseconds.
inline double monotonic_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
