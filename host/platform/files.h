#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host::files {

// Replaces `path` with `bytes` so that a reader, or the file after a crash, is always either
// the old whole file or the new whole file: a temporary file in the same folder is written,
// flushed and synced, renamed over the target, and the folder is synced. Returns an empty
// string on success, else what failed (naming the target and the system's error, so that the
// same failure gives the same text). Temporary files that crashed processes left beside the
// target are removed at the first write of each target.
std::string WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// Moves an unreadable file aside as <stem>.corrupt-<UTC timestamp><extension> and returns the
// new path (empty when the move failed).
std::filesystem::path KeepAside(const std::filesystem::path& path);

// "20261223T130405Z": now (or `at`), in UTC, safe in a file name.
std::string UtcTimestamp();
std::string UtcTimestamp(std::chrono::system_clock::time_point at);

}  // namespace host::files
