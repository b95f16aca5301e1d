#include "save/save_manager.h"

#include <string>

#include "host/core/engine.h"
#include "host/core/log.h"

template class EntitySaveSystem::Base::BaseSaveManager<EntitySaveSystem::SaveData>;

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
        // An entity that holds its record already (a refresh) keeps what it has not saved.
        if (!record || entity->SavedData() == *record) continue;
        entity->SetDirty(false);
        entity->SetSaveState(*record);
        if (entity->ListenerFailures().empty()) continue;
        // A listener that cannot read its state would write its defaults over the stored
        // record: the entity keeps no record, so it is neither collected nor overwritten.
        const std::string failure = entity->ListenerFailures().front();
        entity->SetSaveState(nullptr);
        host::Log::Error("[SaveManager::LoadData] The record \"" + entity->Id() +
                         "\" cannot be loaded and is kept as it was: " + failure);
    }
}

void SaveManager::OnSaveData(Document& document) {
    for (const auto& ref : entities) {
        SavedEntity* entity = ref.Get();
        if (!entity || entity->Ignore() || !entity->IsDirty()) continue;
        const auto* record = document.entities.Find(entity->Id());
        if (!record || !*record) continue;
        entity->SetDirty(false);
        entity->GetSaveState();
        // The other entities are saved all the same; this one is collected again next time.
        if (!entity->ListenerFailures().empty()) [[unlikely]] {
            entity->SetDirty(true);
            SetDirty();
        }
        ReportCollection(entity->Id(), entity->ListenerFailures());
    }
}

}  // namespace EntitySaveSystem
