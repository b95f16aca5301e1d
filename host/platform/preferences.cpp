#include "host/platform/preferences.h"

#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/files.h"

namespace host::Preferences {
namespace {

using Json = nlohmann::ordered_json;

struct Store {
    std::recursive_mutex mutex;
    std::filesystem::path file;  // the file `values` came from; empty before the first read
    Json values = Json::object();
    DistinctLog writeFailures;
};

Store& GetStore() {
    static Store store;
    return store;
}

// Call with the lock held.
Json& Values(Store& store) {
    const std::filesystem::path file = DataFolder::Path() / "preferences.json";
    if (store.file == file) return store.values;
    store.file = file;
    store.values = Json::object();
    const std::optional<std::string> text = files::ReadAll(file);
    if (!text) return store.values;
    try {
        Json parsed = Json::parse(*text);
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        store.values = std::move(parsed);
    } catch (const std::exception& e) {
        const std::filesystem::path aside = files::KeepAside(file);
        Log::Warning("The preferences file " + file.string() + " cannot be read (" + e.what() +
                     "); it was kept as " +
                     (aside.empty() ? std::string("nothing") : aside.string()) +
                     " and the preferences start empty.");
    }
    return store.values;
}

std::string Write(Store& store) {
    std::string error;
    try {
        error = files::WriteAtomic(store.file, store.values.dump());
    } catch (const std::exception& e) {
        error = e.what();  // a string that is not UTF-8
    }
    // A disk that keeps failing is reported once, not at every change.
    if (error.empty()) {
        store.writeFailures.Clear();
    } else {
        store.writeFailures.Write("Preferences not saved: " + error);
    }
    return error;
}

}  // namespace

bool HasKey(std::string_view key) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    return Values(store).contains(key);
}

int GetInt(std::string_view key, int fallback) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const Json& values = Values(store);
    const auto it = values.find(key);
    return it != values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    const Json& values = Values(store);
    const auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

std::string SetInt(std::string_view key, int value) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    Values(store)[std::string(key)] = value;
    return Write(store);
}

std::string SetString(std::string_view key, std::string_view value) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    Values(store)[std::string(key)] = std::string(value);
    return Write(store);
}

std::string DeleteKey(std::string_view key) {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    return Values(store).erase(std::string(key)) > 0 ? Write(store) : std::string();
}

std::string DeleteAll() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    Values(store) = Json::object();
    return Write(store);
}

void Reload() {
    Store& store = GetStore();
    std::lock_guard lock(store.mutex);
    store.file.clear();
}

}  // namespace host::Preferences
