/*
 * Chooses what a load goes on from: the stored text, its repaired form, a backup, or nothing. The
 * state found by the storage picks the path, and `parse` judges each text in turn. A text that
 * fails to parse and a value that is no string both leave the switch for the backups.
 */
#include "save/storage/recovery.h"

#include "host/core/log.h"

namespace EntitySaveSystem::Base {

LoadOutcome LoadStoredDocument(const SaveStorage& storage, const SaveStorage::Stored& stored,
                               const std::function<bool(const std::string&, std::string&)>& parse) {
    using State = SaveStorage::Stored::State;
    const std::string subject = "[SaveManager::LoadData] The stored " + storage.Key();
    std::string why = stored.why;
    switch (stored.state) {
        case State::Missing:
            return LoadOutcome::Loaded;
        case State::Unreadable:
            host::Log::Error(subject + " cannot be read (" + why +
                             "); it is left as it is, and saving waits until it can be read.");
            return LoadOutcome::Unreadable;
        case State::NotText:
            break;
        case State::Text:
            if (!parse(stored.text, why)) break;
            if (!stored.repaired) return LoadOutcome::Loaded;
            // Saving would silently write the replaced bytes over the original.
            host::Log::Warning(subject + " is not valid UTF-8 text; " + storage.KeepAside() +
                               ", and it is read with the bad bytes replaced.");
            return LoadOutcome::Recovered;
    }
    // The backups are read first: keeping the document aside writes the preferences, which
    // turns their backups over.
    for (const SaveStorage::Backup& backup : storage.Backups()) {
        // A backup's own failure is dropped, so `why` still tells what is wrong with the stored
        // document when it is logged.
        std::string ignored;
        if (!parse(backup.text, ignored)) continue;
        // KeepAside moves the document while the message is being built, so removing this log call
        // would remove the move as well.
        host::Log::Warning(subject + " cannot be read (" + why + "); " + storage.KeepAside() +
                           ", and the game goes on from " + backup.name + ".");
        return LoadOutcome::Recovered;
    }
    // No backup could be parsed, so nothing stands in for the document and the outcome is not
    // Recovered.
    host::Log::Warning(subject + " cannot be read (" + why + "); " + storage.KeepAside() +
                       ", and saving goes on from an empty document.");
    return LoadOutcome::Loaded;
}

}  // namespace EntitySaveSystem::Base
