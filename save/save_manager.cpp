#include "save/save_manager.h"

#include <string>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "save/util/error_text.h"

namespace EntitySaveSystem {

// Early: the stored document is loaded at its first-frame step, before the idle manager (and
// every other saving component) announces what it restored.
HOST_DEFINE_TYPE(SaveManager, "SaveManager", [](auto& t) { t.Order(-100); })

host::Ref<SaveManager> SaveManager::instance;

void SaveManager::OnCreate() {
    instance = this;
    BaseSaveManager::OnCreate();
}

void SaveManager::OnRemove() {
    BaseSaveManager::OnRemove();
    if (instance == this) instance = nullptr;
}

void SaveManager::OnInit() {
    entities.clear();
    for (SavedEntity* entity : host::Engine::Current().FindAll<SavedEntity>(true)) {
        entities.emplace_back(entity);
    }
}

void SaveManager::OnFixData(Document& document) {
    for (const auto& ref : entities) {
        SavedEntity* entity = ref.Get();
        if (!entity || entity->Ignore() || document.entities.Contains(entity->Id())) continue;
        document.entities.Set(entity->Id(), std::make_shared<SavedEntityData>());
    }
}

void SaveManager::OnLoadData(Document& document) {
    for (const auto& ref : entities) {
        SavedEntity* entity = ref.Get();
        if (!entity || entity->Ignore()) continue;
        const auto* record = document.entities.Find(entity->Id());
        if (!record) continue;
        entity->SetDirty(false);
        try {
            entity->SetSaveState(*record);
        } catch (...) {
            // A value its listeners cannot read (say, a level out of the int range) must not
            // stop the load of the others. The entity keeps no record, so it is neither
            // collected nor overwritten: the stored record is written back as it was.
            entity->SetSaveState(nullptr);
            host::Log::Error(
                "[SaveManager::LoadData] The record \"" + entity->Id() +
                "\" cannot be loaded and is kept as it was: " + Util::CurrentErrorText());
        }
    }
}

void SaveManager::OnSaveData(Document& document) {
    std::vector<SavedEntity*> collected;
    try {
        for (const auto& ref : entities) {
            SavedEntity* entity = ref.Get();
            if (!entity || entity->Ignore() || !entity->IsDirty()) continue;
            const auto* record = document.entities.Find(entity->Id());
            if (!record || !*record) continue;
            entity->SetDirty(false);
            collected.push_back(entity);
            entity->GetSaveState();
        }
    } catch (...) {
        // This save is abandoned: what was collected must be collected again.
        for (SavedEntity* entity : collected) entity->SetDirty(true);
        throw;
    }
}

}  // namespace EntitySaveSystem
