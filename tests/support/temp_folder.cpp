#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <atomic>

namespace testing_support {

TempDataFolder::TempDataFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("slashidle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    host::DataFolder::Set(path_);
    host::Preferences::Reload();
}

TempDataFolder::~TempDataFolder() {
    // What the store has not written yet goes into this folder, not into the next test's log.
    host::Preferences::Reload();
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace testing_support
