/*
 * Asks the Linux kernel for the process's memory use, counted in pages, and converts it.
 */
#include "app/resident_memory.h"

#include <unistd.h>

#include <cstdio>

std::optional<int64_t> ResidentKilobytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return std::nullopt;
    long long size = 0;
    long long resident = 0;
    const bool read = std::fscanf(statm, "%lld %lld", &size, &resident) == 2;
    std::fclose(statm);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (!read || page <= 0) return std::nullopt;
    // Pages to bytes to kilobytes: 2500 pages of 4096 bytes give 10000.
    return static_cast<int64_t>(resident) * page / 1024;
}
