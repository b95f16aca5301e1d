/*
 * Resolves names against the data folder and reads, writes, tests and deletes the files there.
 * Public calls turn their name into a path through LocalPath; reads share ReadBytes, and both
 * saves end in the same atomic write. Failures that host::files returns as values leave here as
 * FileError, while a failed removal raises std::filesystem's own error.
 */
#include "save/util/file_utils.h"

#include <cstdio>
#include <filesystem>

#include "host/platform/data_folder.h"
#include "host/platform/files.h"
#include "host/platform/utf8.h"

namespace EntitySaveSystem::Util {
namespace {

std::filesystem::path LocalPath(std::string_view fileName) {
    return host::DataFolder::Path() / std::filesystem::path(fileName);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as no file instead of
    // throwing; a directory gives false too.
    return std::filesystem::is_regular_file(path, error);
}

// save_data.json with 3 gives save_data0003.json: the counter goes before the last dot, as at
// least four digits; a name without a dot gets it in front ("0003.name").
std::string ProgressiveName(std::string_view fileName, int counter) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", counter);
    size_t dot = fileName.rfind('.');
    // With archive.tar.gz and 12 the stem is archive.tar and the last part gz, giving
    // archive.tar0012.gz.
    std::string_view stem = dot == std::string_view::npos ? "" : fileName.substr(0, dot);
    std::string_view last = dot == std::string_view::npos ? fileName : fileName.substr(dot + 1);
    std::string name(stem);
    name += digits;
    name += '.';
    name += last;
    return name;
}

std::string ReadBytes(const std::filesystem::path& path) {
    host::files::ReadResult read = host::files::Read(path);
    switch (read.outcome) {
        case host::files::ReadResult::Outcome::Read:
            return std::move(read.bytes);
        case host::files::ReadResult::Outcome::Missing:
            throw FileError("cannot read " + path.string() + ": there is no such file");
        case host::files::ReadResult::Outcome::Failed:
            break;
    }
    throw FileError(read.error.text);
}

}  // namespace

std::string FileUtils::GetLocalFilePath(std::string_view fileName) {
    return LocalPath(fileName).string();
}

bool FileUtils::FileExists(std::string_view fileName) {
    return IsFile(LocalPath(fileName));
}

bool FileUtils::DeleteFile(std::string_view fileName) {
    if (!FileExists(fileName)) return false;
    std::filesystem::remove(LocalPath(fileName));
    return true;
}

void FileUtils::SaveToFile(std::string_view fileName, std::span<const std::uint8_t> content,
                           bool progressiveFilename) {
    std::filesystem::path path = LocalPath(fileName);
    if (progressiveFilename) {
        // The plain name is tested first and used while free; when save_data.json and
        // save_data0000.json exist, the loop stops at save_data0001.json.
        for (int counter = 0; IsFile(path); ++counter) {
            path = LocalPath(ProgressiveName(fileName, counter));
        }
    }
    // The old file is replaced by a rename, never deleted first: a crash in between would
    // lose it.
    if (host::files::IoError failure = host::files::WriteAtomic(
            path,
            std::string_view(reinterpret_cast<const char*>(content.data()), content.size()))) {
        throw FileError(failure.text);
    }
}

void FileUtils::SaveToFile(std::string_view fileName, std::string_view content,
                           bool progressiveFilename) {
    // The span argument selects the byte overload, so this does not call itself.
    SaveToFile(fileName,
               std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()),
               progressiveFilename);
}

std::vector<std::uint8_t> FileUtils::OpenFile(std::string_view fileName) {
    std::string bytes = ReadBytes(LocalPath(fileName));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::string FileUtils::LoadFile(std::string_view filename) {
    std::filesystem::path path = LocalPath(filename);
    // Tested before reading because ReadBytes throws for a missing file; one that vanishes between
    // the two calls still raises FileError.
    if (!IsFile(path)) return {};
    std::string bytes = ReadBytes(path);
    std::string text;
    text.reserve(bytes.size());
    // U+FFFD takes three bytes, so text with replacements may outgrow the reserved size.
    host::utf8::AppendValid(text, bytes);
    return text;
}

}  // namespace EntitySaveSystem::Util
