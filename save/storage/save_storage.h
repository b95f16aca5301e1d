#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/data_folder.h"
#include "host/platform/files.h"

namespace EntitySaveSystem::Base {

enum class SaveLocation {
    Preferences = 0,  // the text of the preferences store's string under the save key
    DataFolder = 1,   // the file <save key>.json in the persistent data folder
};

// Where one save document is kept, and how it is read, set aside, written and backed up.
// Made on the main thread, where it finds the data folder; Write and KeepBackup may then run
// on any thread. Failures come back as values; the save manager reports them.
class SaveStorage {
  public:
    SaveStorage(SaveLocation location, std::string key);

    struct Stored {
        enum class State {
            Missing,     // nothing is stored: a first start
            Text,        // `text`; `repaired` when bytes that are not UTF-8 were replaced in it
            Unreadable,  // it is there but cannot be read now (`why`): never write over it
            NotText,     // the preferences key holds something other than a string (`why`)
        };
        State state = State::Missing;
        std::string text;
        std::string why;
        bool repaired = false;
    };
    Stored Read() const;

    // Moves the stored document aside under a new name, unchanged, and says how it went, in
    // the words of the warning that reports it ("it is kept as ...").
    std::string KeepAside() const;

    struct Backup {
        std::string name;
        std::string text;
    };
    // The backups that can be read, newest first.
    std::vector<Backup> Backups() const;

    host::files::IoError Write(std::string_view text) const;
    // After a write: keeps the text as the newest backup. The preferences store keeps backups
    // of its own file, so there is nothing to do for that location.
    host::files::IoError KeepBackup(std::string_view text) const;

    const std::string& Key() const { return key_; }
    // Whether a storage made now for `location` and `key` would be this one: the data folder
    // may have been set anew since.
    bool Serves(SaveLocation location, std::string_view key) const {
        return location == location_ && key == key_ &&
               (location_ != SaveLocation::DataFolder ||
                folderVersion_ == host::DataFolder::Version());
    }

  private:
    SaveLocation location_;
    std::string key_;
    std::uint64_t folderVersion_ = 0;  // DataFolder: host::DataFolder::Version() when made
    std::filesystem::path file_;       // DataFolder: <data folder>/<key>.json
};

}  // namespace EntitySaveSystem::Base
