/*
 * Hides two places for a save document, a preferences key and a file, behind one set of
 * operations. The constructor fixes the place, and each operation branches on it. Read sorts what
 * it finds into states, so that the caller can tell a missing document from one that must not be
 * overwritten. Errors are returned, or worded into the text that KeepAside gives back.
 */
#include "save/storage/save_storage.h"

#include <utility>

#include "host/platform/data_folder.h"
#include "host/platform/preferences.h"
#include "host/platform/utf8.h"

namespace EntitySaveSystem::Base {

namespace files = host::files;
namespace Preferences = host::Preferences;

SaveStorage::SaveStorage(SaveLocation location, std::string key)
    : location_(location), key_(std::move(key)) {
    if (location_ == SaveLocation::DataFolder) {
        // Before the path: a Set between the two then reads as a move.
        folderVersion_ = host::DataFolder::Version();
        file_ = host::DataFolder::Path() / (key_ + ".json");
    }
}

SaveStorage::Stored SaveStorage::Read() const {
    using State = Stored::State;
    Stored stored;
    if (location_ == SaveLocation::Preferences) {
        // Asked before the key is looked up, so that a failed read of the store is not reported as
        // Missing, which would let a save write over it.
        if (files::IoError error = Preferences::ReadError()) {
            stored.state = State::Unreadable;
            stored.why = std::move(error.text);
        } else if (std::optional<std::string> text = Preferences::FindString(key_)) {
            stored.state = State::Text;
            stored.text = std::move(*text);
        } else if (Preferences::HasKey(key_)) {
            // The key exists although no string was found under it, so it holds another type.
            // Without this test the state would stay Missing.
            stored.state = State::NotText;
            stored.why = "the preferences key holds no string";
        }
        return stored;
    }
    files::ReadResult read = files::Read(file_);
    switch (read.outcome) {
        case files::ReadResult::Outcome::Missing:
            break;
        case files::ReadResult::Outcome::Failed:
            stored.state = State::Unreadable;
            stored.why = std::move(read.error.text);
            break;
        case files::ReadResult::Outcome::Read:
            stored.state = State::Text;
            if (host::utf8::IsValid(read.bytes)) {
                stored.text = std::move(read.bytes);
            } else {
                host::utf8::AppendValid(stored.text, read.bytes);
                // Tells the loader that `text` differs from the bytes in the file, so the original
                // is kept aside before a save replaces it.
                stored.repaired = true;
            }
            break;
    }
    return stored;
}

std::string SaveStorage::KeepAside() const {
    if (location_ == SaveLocation::DataFolder) {
        files::IoError error;
        const std::filesystem::path aside = files::KeepAside(file_, &error);
        // An empty path means that the move failed; the reason then goes into the caller's
        // warning.
        if (aside.empty()) return "it could not be kept aside (" + error.text + ")";
        return "it is kept as " + aside.filename().string();
    }
    const std::string stem = key_ + ".corrupt-" + files::UtcTimestamp();
    std::string aside = stem;
    // Finds a free name, so an earlier copy with the same timestamp is not replaced: the stem is
    // tried first, then the stem with "-1", "-2" and so on.
    for (int n = 1; Preferences::HasKey(aside); ++n) aside = stem + "-" + std::to_string(n);
    Preferences::RenameKey(key_, aside);
    // The rename has already happened in memory, so a failed flush still reports the new key,
    // together with the error.
    if (const files::IoError error = Preferences::Flush()) {
        return "it is kept as the preferences key " + aside +
               " in memory, but the preferences could not be written (" + error.text + ")";
    }
    return "it is kept as the preferences key " + aside;
}

std::vector<SaveStorage::Backup> SaveStorage::Backups() const {
    std::vector<Backup> backups;
    if (location_ == SaveLocation::Preferences) {
        for (auto& [name, text] : Preferences::BackupStrings(key_)) {
            backups.push_back({"the " + key_ + " of " + name, std::move(text)});
        }
        return backups;
    }
    for (int n = 1; n <= files::kBackups; ++n) {
        const std::filesystem::path backup = files::BackupPath(file_, n);
        // A backup that is missing or cannot be read is skipped and the search goes on, so a gap
        // at 1 does not hide 2.
        if (std::optional<std::string> text = files::ReadAll(backup)) {
            backups.push_back({backup.filename().string(), std::move(*text)});
        }
    }
    return backups;
}

// Both branches hand the error back as a value, and an empty one means success.
files::IoError SaveStorage::Write(std::string_view text) const {
    if (location_ == SaveLocation::DataFolder) return files::WriteAtomic(file_, text);
    return Preferences::SetStringAndFlush(key_, text);
}

files::IoError SaveStorage::KeepBackup(std::string_view text) const {
    if (location_ == SaveLocation::DataFolder) return files::RotateBackups(file_, text);
    return {};
}

}  // namespace EntitySaveSystem::Base
