#pragma once

#include <vector>

#include "host/core/ref.h"
#include "save/base/base_save_manager.h"
#include "save/document/save_data.h"
#include "save/saved_entity.h"

// The manager's code is made once, in this library, rather than in every caller that saves:
// whoever calls, a save runs the same few pages of code.
extern template class EntitySaveSystem::Base::BaseSaveManager<EntitySaveSystem::SaveData>;

namespace EntitySaveSystem {

// The game's save manager: one document of SaveData, records by SavedEntity id.
class SaveManager : public Base::BaseSaveManager<EntitySaveSystem::SaveData> {
    HOST_TYPE(SaveManager, Base::BaseSaveManager<EntitySaveSystem::SaveData>)
  public:
    // The live manager: set in its creation step, cleared in its removal step.
    static SaveManager* Instance() { return instance.Get(); }

    // Every saved entity of the scene, inactive ones included, as of the last OnInit.
    std::vector<host::Ref<SavedEntity>> entities;

    void OnCreate() override;
    void OnRemove() override;

  protected:
    void OnInit() override;
    [[gnu::hot]] void OnFixData(Document& document) override;
    void OnLoadData(Document& document) override;
    [[gnu::hot]] void OnSaveData(Document& document) override;

  private:
    static host::Ref<SaveManager> instance;
};

}  // namespace EntitySaveSystem
