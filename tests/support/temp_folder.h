#pragma once

#include <filesystem>
#include <string>

#include "host/platform/data_folder.h"
#include "host/platform/preferences.h"

namespace testing_support {

// A fresh folder that is the data folder while it lives; removed afterwards.
class TempDataFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
