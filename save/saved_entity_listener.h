#pragma once

#include "save/document/saved_entity_data.h"

namespace EntitySaveSystem {

// A component that owns saved state. It attaches itself to the saved entity on its own scene
// object or an ancestor (BaseSaveManager::AddListener(this) in its creation step), reports
// every change with BaseSaveManager::SetDirty(this, false), and writes and reads its values in
// that entity's record, which it is handed here by reference.
class ISavedEntityListener {
  public:
    virtual ~ISavedEntityListener() = default;
    virtual void SaveState(SavedEntityData& saveData) = 0;
    virtual void LoadSavedState(SavedEntityData& saveData) = 0;
};

}  // namespace EntitySaveSystem
