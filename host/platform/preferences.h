#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/platform/files.h"

namespace host {

// The persistent key-value preferences store: int and string values by key, kept as one JSON
// file ("preferences.json") in the data folder. Any thread.
//
// Changes take effect in memory at once and reach the file on a writer thread, crash-safe;
// changes that come faster than the disk are written together. After each write the last
// three versions of the file are kept as preferences.bak-1...3.json. A write failure is
// logged once, and the values are written again with the next change.
//
// A file that cannot be parsed is kept aside under a new name and the store goes on from the
// newest backup that can, or empty, with one warning. A file that exists but cannot be read
// (a denied permission, an I/O error) is never written over: one error line, the store plays
// on with what is in memory, and the read is tried again before each write.
namespace Preferences {

bool HasKey(std::string_view key);
// `fallback` when the key is missing or holds no integer; a stored integer outside the int
// range reads as `fallback` too, with one warning.
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
// The string under the key; nothing when the key is missing or holds another kind of value.
std::optional<std::string> FindString(std::string_view key);

void SetInt(std::string_view key, int value);
// A value that is not UTF-8 text is refused: false, with one error line; the store is left
// as it was.
bool SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();
// Moves the value under `from`, whatever its kind, to `to` (replacing what `to` held).
void RenameKey(std::string_view from, std::string_view to);

// Writes what is in memory unless the file holds it already, on the calling thread, and says
// what failed (the caller reports it; writes in the background report their own failures).
files::IoError Flush();
// SetString, then Flush.
files::IoError SetStringAndFlush(std::string_view key, std::string_view value);
// Why the file cannot be read, while it cannot (each call tries again); empty once it was read
// or when there is none.
files::IoError ReadError();
// The strings under `key` in the backups of the file that can be read, newest first, each with
// the backup's file name.
std::vector<std::pair<std::string, std::string>> BackupStrings(std::string_view key);

// Writes what is pending, then forgets what is in memory: the next call reads the file again,
// as after a restart. Call it after changing the data folder.
void Reload();

}  // namespace Preferences
}  // namespace host
