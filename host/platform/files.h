#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host::files {

// What an I/O call could not do; empty when it succeeded. The text names the file and the
// system's error, so that the same failure gives the same text and can be logged once.
struct [[nodiscard]] IoError {
    std::string text;
    explicit operator bool() const { return !text.empty(); }
};

// Replaces `path` with `bytes` so that a reader, or the file after a crash, is always either
// the old whole file or the new whole file: a temporary file in the same folder is written,
// flushed and synced, renamed over the target, and the folder is synced. Temporary files that
// crashed processes left beside the target are removed at the first write of each target.
IoError WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

// A whole file: its bytes, or that there is none, or why it could not be read (a folder in its
// place, a denied permission, an I/O error). Only a missing file is "nothing stored".
struct ReadResult {
    enum class Outcome { Read, Missing, Failed };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    IoError error;
};
ReadResult Read(const std::filesystem::path& path);

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// Moves an unreadable file aside as <stem>.corrupt-<UTC timestamp><extension> and returns the
// new path; an empty path when the move failed (`error`, when given, says why).
std::filesystem::path KeepAside(const std::filesystem::path& path, IoError* error = nullptr);

// The last good versions of a file live beside it: <stem>.bak-1<extension> is the newest.
inline constexpr int kBackups = 3;
std::filesystem::path BackupPath(const std::filesystem::path& path, int n);
// Call after `bytes` were written to `path`: the older backups move one down (the oldest
// drops out) and `bytes` become backup 1. Every step is crash-safe: each backup is always a
// whole good version or missing.
IoError RotateBackups(const std::filesystem::path& path, std::string_view bytes);

// "20261223T130405Z": now (or `at`), in UTC, safe in a file name.
std::string UtcTimestamp();
std::string UtcTimestamp(std::chrono::system_clock::time_point at);

}  // namespace host::files
