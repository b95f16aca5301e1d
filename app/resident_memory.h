#pragma once

#include <cstdint>
#include <optional>

// The process's resident set in kilobytes (Linux: /proc/self/statm); empty where unknown.
std::optional<int64_t> ResidentKilobytes();
