#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace host::DataFolder {

// The persistent data folder: $XDG_DATA_HOME/slashidle, else ~/.local/share/slashidle, unless
// set (the app's --data-dir, tests). Created on first use.
const std::filesystem::path& Path();
void Set(std::filesystem::path folder);

namespace detail {
extern std::atomic<std::uint64_t> version;
}
// Changes at every Set. Whoever keeps a path made from Path() compares this instead of the
// paths' text, with no lock and no look at the folder.
inline std::uint64_t Version() {
    return detail::version.load(std::memory_order_acquire);
}

}  // namespace host::DataFolder
