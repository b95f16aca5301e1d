/*
 * Registers the entity type and looks up its manager on demand: while the reference is empty, each
 * call tries the live instance again.
 */
#include "save/saved_entity.h"

#include "save/save_manager.h"

namespace EntitySaveSystem {

HOST_DEFINE_TYPE(SavedEntity, "SavedEntity",
                 [](auto& t) { t.Field("saveManager", &SavedEntity::saveManager); })

Base::BaseSaveManager<EntitySaveSystem::SaveData>* SavedEntity::SaveManager() {
    if (!saveManager) saveManager = EntitySaveSystem::SaveManager::Instance();
    return saveManager.Get();
}

}  // namespace EntitySaveSystem
