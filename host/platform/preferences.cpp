#include "host/platform/preferences.h"

#include <cassert>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/core/log.h"
#include "host/platform/data_folder.h"
#include "host/platform/utf8.h"

namespace host::Preferences {
namespace {

using Json = nlohmann::ordered_json;
using Outcome = files::ReadResult::Outcome;

// As in the save document's reader: deeper values would make writing them recurse without
// bound.
constexpr int kMaxDepth = 256;

struct Store {
    std::mutex mutex;            // guards everything below but `writing`
    std::filesystem::path file;  // where `values` came from; empty before the first read
    Json values = Json::object();
    // While set, the file exists but could not be read: nothing is written over it, and the
    // changes made meanwhile are replayed over its values once it can be read.
    files::IoError readError;
    std::vector<std::function<void(Json&)>> unread;
    std::uint64_t version = 0;    // counts the changes
    std::uint64_t attempted = 0;  // the newest version a write was tried for
    std::uint64_t written = 0;    // the newest version the file holds
    int flushers = 0;             // callers of Flush at work: the writer thread leaves it to them
    bool writerStarted = false;
    std::condition_variable changed;
    std::set<std::string, std::less<>> reported;  // keys whose out-of-range value was logged
    DistinctLog readFailures;
    DistinctLog writeFailures;
    DistinctLog backupFailures{LogLevel::Warning};

    std::mutex writing;  // one write of the file at a time; taken before `mutex`
};

// Never destroyed: the writer thread waits on it for the life of the program.
Store& GetStore() {
    static Store* store = new Store;
    return *store;
}

// The values of a file's text, or nothing (`why` says why).
std::optional<Json> Parse(const std::string& text, std::string& why) {
    try {
        Json parsed = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth >= kMaxDepth) throw std::length_error("values nested too deeply");
            return true;
        });
        if (parsed.is_object()) return parsed;
        why = "not a JSON object";
    } catch (const std::exception& error) {
        why = error.what();
    }
    return std::nullopt;
}

void WriterThread();

// Has the writer thread write the values (call with the lock held).
void Changed(Store& s) {
    ++s.version;
    if (!s.writerStarted) {
        s.writerStarted = true;
        std::thread(WriterThread).detach();
    }
    s.changed.notify_one();
}

// The file cannot be parsed: it is kept aside, and the newest backup that can be parsed takes
// its place (call with the lock held).
void Recover(Store& s, const std::string& why) {
    files::IoError keepError;
    const std::filesystem::path aside = files::KeepAside(s.file, &keepError);
    std::string from = "start empty";
    for (int n = 1; n <= files::kBackups; ++n) {
        const std::filesystem::path backup = files::BackupPath(s.file, n);
        const std::optional<std::string> bytes = files::ReadAll(backup);
        std::string ignored;
        std::optional<Json> parsed = bytes ? Parse(*bytes, ignored) : std::nullopt;
        if (!parsed) continue;
        s.values = std::move(*parsed);
        from = "go on from " + backup.filename().string();
        Changed(s);  // the file itself is written again
        break;
    }
    Log::Warning("The preferences file " + s.file.string() + " cannot be read (" + why + "); " +
                 (aside.empty() ? "it could not be kept aside (" + keepError.text + ")"
                                : "it was kept as " + aside.string()) +
                 " and the preferences " + from + ".");
}

void ReportReadError(Store& s) {
    s.readFailures.Write("Preferences: " + s.readError.text +
                         "; the file is left as it is and nothing is written over it until it "
                         "can be read.");
}

// Makes what was read of the file the values in memory (call with the lock held).
void Adopt(Store& s, files::ReadResult read) {
    s.values = Json::object();
    s.readError = {};
    switch (read.outcome) {
        case Outcome::Missing:
            return;
        case Outcome::Failed:
            s.readError = std::move(read.error);
            ReportReadError(s);
            return;
        case Outcome::Read:
            break;
    }
    s.readFailures.Clear();
    std::string why;
    if (std::optional<Json> parsed = Parse(read.bytes, why)) {
        s.values = std::move(*parsed);
    } else {
        Recover(s, why);
    }
}

// While the file could not be read: tries again, and once it can, replays the changes made
// meanwhile over its values. True when the file has been read (call with the lock held).
bool ReadAgain(Store& s) {
    if (!s.readError) return true;
    files::ReadResult read = files::Read(s.file);
    if (read.outcome == Outcome::Failed) {
        s.readError = std::move(read.error);
        ReportReadError(s);
        return false;
    }
    Adopt(s, std::move(read));
    if (s.unread.empty()) return true;
    for (const auto& change : s.unread) change(s.values);
    s.unread.clear();
    Changed(s);  // the file does not hold them yet
    return true;
}

// The values for the current data folder, read at first use (call with the lock held).
Json& Values(Store& s) {
    const std::filesystem::path file = DataFolder::Path() / "preferences.json";
    if (s.file == file) return s.values;
    assert(s.written == s.version &&
           "Preferences: changes for the old data folder are not written yet; call "
           "Preferences::Reload() after DataFolder::Set()");
    s.file = file;
    Adopt(s, files::Read(file));
    return s.values;
}

// Applies a change now and has it written (call with the lock held).
void Change(Store& s, std::function<void(Json&)> change) {
    change(Values(s));
    if (s.readError) s.unread.push_back(std::move(change));
    Changed(s);
}

// Writes the values unless the file holds them (call with `writing` held). The writer thread
// writes only what no write was tried for yet, and leaves the file to callers of Flush.
files::IoError WritePending(Store& s, bool background) {
    std::unique_lock lock(s.mutex);
    if (background ? s.flushers > 0 || s.version == s.attempted : s.version == s.written) {
        return {};
    }
    const std::filesystem::path file = s.file;
    if (!ReadAgain(s)) {
        s.attempted = s.version;
        return s.readError;
    }
    const std::uint64_t version = s.version;
    const std::string text = s.values.dump();
    lock.unlock();
    files::IoError error = files::WriteAtomic(file, text);
    const files::IoError backupError = error ? files::IoError{} : files::RotateBackups(file, text);
    lock.lock();
    s.attempted = std::max(s.attempted, version);
    if (error) return error;
    s.written = std::max(s.written, version);
    s.writeFailures.Clear();
    if (backupError) {
        s.backupFailures.Write("Preferences: no backup kept: " + backupError.text);
    } else {
        s.backupFailures.Clear();
    }
    return {};
}

void WriterThread() {
    Store& s = GetStore();
    for (;;) {
        {
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&] { return s.flushers == 0 && s.version > s.attempted; });
        }
        std::lock_guard writing(s.writing);
        if (files::IoError error = WritePending(s, true)) {
            std::lock_guard lock(s.mutex);
            // A read failure was logged when it happened.
            if (!s.readError) s.writeFailures.Write("Preferences not saved: " + error.text);
        }
    }
}

// Flush, for a caller that counted itself in `flushers` under the lock.
files::IoError FlushCounted(Store& s) {
    files::IoError error;
    {
        std::lock_guard writing(s.writing);
        error = WritePending(s, false);
    }
    std::lock_guard lock(s.mutex);
    --s.flushers;
    s.changed.notify_one();  // changes that came meanwhile
    return error;
}

// Call with the lock held.
bool SetStringLocked(Store& s, std::string_view key, std::string_view value) {
    if (!utf8::IsValid(value)) {
        Log::Error("Preferences: the value given for \"" + std::string(key) +
                   "\" is not UTF-8 text; it is not stored.");
        return false;
    }
    Change(s, [key = std::string(key), value = std::string(value)](Json& values) {
        values[key] = value;
    });
    return true;
}

}  // namespace

bool HasKey(std::string_view key) {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    return Values(s).contains(key);
}

int GetInt(std::string_view key, int fallback) {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    const Json& values = Values(s);
    const auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer()) return fallback;
    const bool fits = it->is_number_unsigned() ? std::in_range<int>(it->get<std::uint64_t>())
                                               : std::in_range<int>(it->get<std::int64_t>());
    if (fits) return it->get<int>();
    if (s.reported.emplace(key).second) {
        Log::Warning("Preferences: \"" + std::string(key) + "\" holds " + it->dump() +
                     ", outside the int range; it reads as " + std::to_string(fallback) + ".");
    }
    return fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return FindString(key).value_or(std::string(fallback));
}

std::optional<std::string> FindString(std::string_view key) {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    const Json& values = Values(s);
    const auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void SetInt(std::string_view key, int value) {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    Change(s, [key = std::string(key), value](Json& values) { values[key] = value; });
}

bool SetString(std::string_view key, std::string_view value) {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    return SetStringLocked(s, key, value);
}

void DeleteKey(std::string_view key) {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    if (!Values(s).contains(key)) return;
    Change(s, [key = std::string(key)](Json& values) { values.erase(key); });
}

void DeleteAll() {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    Change(s, [](Json& values) { values = Json::object(); });
}

void RenameKey(std::string_view from, std::string_view to) {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    if (!Values(s).contains(from)) return;
    Change(s, [from = std::string(from), to = std::string(to)](Json& values) {
        const auto it = values.find(from);
        if (it == values.end()) return;
        Json moved = std::move(*it);
        values.erase(from);
        values[to] = std::move(moved);
    });
}

files::IoError Flush() {
    Store& s = GetStore();
    {
        std::lock_guard lock(s.mutex);
        ++s.flushers;
    }
    return FlushCounted(s);
}

files::IoError SetStringAndFlush(std::string_view key, std::string_view value) {
    Store& s = GetStore();
    {
        std::lock_guard lock(s.mutex);
        if (!SetStringLocked(s, key, value)) {
            return {"the value for \"" + std::string(key) + "\" is not UTF-8 text"};
        }
        ++s.flushers;
    }
    return FlushCounted(s);
}

files::IoError ReadError() {
    Store& s = GetStore();
    std::lock_guard lock(s.mutex);
    Values(s);
    ReadAgain(s);
    return s.readError;
}

std::vector<std::pair<std::string, std::string>> BackupStrings(std::string_view key) {
    std::filesystem::path file;
    {
        Store& s = GetStore();
        std::lock_guard lock(s.mutex);
        Values(s);
        file = s.file;
    }
    std::vector<std::pair<std::string, std::string>> found;
    for (int n = 1; n <= files::kBackups; ++n) {
        const std::filesystem::path backup = files::BackupPath(file, n);
        const std::optional<std::string> bytes = files::ReadAll(backup);
        std::string ignored;
        const std::optional<Json> values = bytes ? Parse(*bytes, ignored) : std::nullopt;
        if (!values) continue;
        const auto it = values->find(key);
        if (it != values->end() && it->is_string()) {
            found.emplace_back(backup.filename().string(), it->get<std::string>());
        }
    }
    return found;
}

void Reload() {
    Store& s = GetStore();
    std::lock_guard writing(s.writing);
    const files::IoError error = WritePending(s, false);
    std::lock_guard lock(s.mutex);
    if (error && !s.readError) s.writeFailures.Write("Preferences not saved: " + error.text);
    s.file.clear();
    s.values = Json::object();
    s.readError = {};
    s.unread.clear();
    s.version = s.attempted = s.written = 0;
    s.reported.clear();
    s.readFailures.Clear();
    s.writeFailures.Clear();
    s.backupFailures.Clear();
}

}  // namespace host::Preferences
