#pragma once

#include <string>
#include <string_view>

namespace host {

// The persistent key-value preferences store: int and string values by key, kept as one JSON
// file ("preferences.json") in the data folder. Every change is written at once, crash-safe.
// A file that cannot be read is kept aside under a new name and the store starts empty, with
// one warning. Any thread.
namespace Preferences {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
// Changes return an empty string once the file holds them, else what failed (the value is
// kept in memory and written again with the next change).
std::string SetInt(std::string_view key, int value);
std::string SetString(std::string_view key, std::string_view value);
std::string DeleteKey(std::string_view key);
std::string DeleteAll();

// Forgets what is in memory: the next call reads the file again, as after a restart.
void Reload();

}  // namespace Preferences
}  // namespace host
