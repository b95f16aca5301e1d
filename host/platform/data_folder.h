#pragma once

#include <filesystem>

namespace host::DataFolder {

// The persistent data folder: $XDG_DATA_HOME/slashidle, else ~/.local/share/slashidle, unless
// set (the app's --data-dir, tests). Created on first use.
const std::filesystem::path& Path();
void Set(std::filesystem::path folder);

}  // namespace host::DataFolder
