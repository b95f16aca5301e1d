#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace EntitySaveSystem::Util {

// A file that could not be written or read.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Files in the persistent data folder; every name is relative to it (a rooted name stands for
// itself). Nothing here catches errors: failures raise FileError or std::filesystem's errors.
// Main thread only (the data folder may be changed there).
class FileUtils {
  public:
    FileUtils() = delete;

    static std::string GetLocalFilePath(std::string_view fileName);
    static bool FileExists(std::string_view fileName);
    // False when there is no such file.
    static bool DeleteFile(std::string_view fileName);

    // Writes the bytes crash-safe: a reader, or the file after a crash at any moment, is the
    // old whole file or the new whole file. With `progressiveFilename` the bytes go to the
    // first free name of save_data0000.json, save_data0001.json, ... instead, and no file is
    // replaced.
    static void SaveToFile(std::string_view fileName, std::span<const std::uint8_t> content,
                           bool progressiveFilename);
    // Text is written as its UTF-8 bytes, without a byte-order mark.
    static void SaveToFile(std::string_view fileName, std::string_view content,
                           bool progressiveFilename);

    // The whole file; raises FileError when it is missing or cannot be read.
    static std::vector<std::uint8_t> OpenFile(std::string_view fileName);
    // The whole file as UTF-8 text, ill-formed bytes replaced by U+FFFD; the empty string when
    // there is no such file. Raises FileError when it exists but cannot be read.
    static std::string LoadFile(std::string_view filename);
};

}  // namespace EntitySaveSystem::Util
