#pragma once

#include <functional>
#include <string>

#include "save/storage/save_storage.h"

namespace EntitySaveSystem::Base {

enum class LoadOutcome {
    Loaded,      // the stored document, or nothing was stored
    Recovered,   // a backup or a repaired text stands in for the stored document: save it soon
    Unreadable,  // the stored document cannot be read now: nothing may be written over it
};

// Gives `parse` the stored text and, when that is not a document, the backups' texts, newest
// first, until one is. Only text that was read and cannot be parsed is corrupt: it is kept
// aside. Logs one line (a warning, or an error for a document that cannot be read now) unless
// the stored document loads as it is. `parse` returns false with `why` for text that is no
// document.
LoadOutcome LoadStoredDocument(const SaveStorage& storage, const SaveStorage::Stored& stored,
                               const std::function<bool(const std::string&, std::string&)>& parse);

}  // namespace EntitySaveSystem::Base
