#pragma once

#include "host/core/ref.h"
#include "save/base/base_saved_entity.h"
#include "save/document/save_data.h"

namespace EntitySaveSystem {

class SaveManager;

// The game's saved entity. It is served by the manager it names, else by the live
// SaveManager::Instance(), which it then remembers.
class SavedEntity : public Base::BaseSavedEntity<EntitySaveSystem::SaveData> {
    HOST_TYPE(SavedEntity, Base::BaseSavedEntity<EntitySaveSystem::SaveData>)
  public:
    host::Ref<EntitySaveSystem::SaveManager> saveManager;  // may be empty

    Base::BaseSaveManager<EntitySaveSystem::SaveData>* SaveManager() override;
};

}  // namespace EntitySaveSystem
