#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "host/platform/data_folder.h"
#include "host/platform/preferences.h"

namespace bench {

// A data folder of its own for a benchmark that plays the game, with a stored save when one
// is given; removed afterwards.
struct GameDataFolder {
    explicit GameDataFolder(const std::string& name, const std::string& save = {}) {
        path = std::filesystem::temp_directory_path() /
               ("slashidle-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        if (!save.empty()) std::ofstream(path / "save_data.json") << save;
        host::DataFolder::Set(path);
        host::Preferences::Reload();
    }
    // A background save may still be writing its backup: whatever is left is left.
    ~GameDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace bench
