#pragma once

// Resident memory of the benchmark process, for memory figures.

#include <unistd.h>

#include <fstream>

namespace lectorio::bench {

// Resident memory of the process, in bytes.
inline double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

} // namespace lectorio::bench
