/*
 * Chooses the data folder on first use, tries once per choice to create it and hands out its path.
 * One mutex guards the path and the made flag, while a counter that Set raises lets others notice
 * a change without that lock.
 */
#include "host/platform/data_folder.h"

#include <cstdlib>
#include <mutex>

#include "host/core/log.h"

namespace host::DataFolder {
namespace {

std::filesystem::path DefaultPath() {
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "slashidle";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "slashidle";
    }
    return std::filesystem::current_path() / "slashidle-data";
}

std::mutex mutex;
std::filesystem::path folder;
bool made = false;

}  // namespace

const std::filesystem::path& Path() {
    std::lock_guard lock(mutex);
    if (folder.empty()) folder = DefaultPath();
    if (!made) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            Log::Error("cannot create the data folder " + folder.string() + ": " + error.message());
        // Set even after a failure, so the error is logged once per choice of folder, not at every
        // call.
        made = true;
    }
    return folder;
}

void Set(std::filesystem::path path) {
    std::lock_guard lock(mutex);
    folder = std::move(path);
    made = false;
    detail::version.fetch_add(1, std::memory_order_release);
}

std::atomic<std::uint64_t> detail::version{0};

}  // namespace host::DataFolder
