#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/scene_event.h"
#include "save/document/saved_entity_data.h"
#include "save/saved_entity_listener.h"
#include "save/util/error_text.h"
#include "save/util/guid.h"

namespace EntitySaveSystem::Base {

template <class TSavedData>
class BaseSaveManager;

// A component with a stable id: the key of its record in the save document. The components
// that own state are its listeners (on its scene object or below it); it hands them its
// record to read when it gets one, and asks them to write into it when it is collected.
template <class TSavedData>
class BaseSavedEntity : public host::Component {
    HOST_TYPE_INLINE(BaseSavedEntity, host::Component, "BaseSavedEntity", [](auto& t) {
        t.Field("id", &BaseSavedEntity::id);
        t.Field("ignore", &BaseSavedEntity::ignore);
    })
  public:
    std::string id;
    // Raised to collect state and to hand it out; listeners come from AddListener.
    host::SceneEvent<BaseSavedEntity&> onSaveState;
    host::SceneEvent<BaseSavedEntity&> onLoadSaveState;
    bool ignore = false;

    // Left out of saving and loading.
    bool Ignore() const { return ignore || id.empty(); }
    const std::string& Id() const { return id; }
    bool IsDirty() const { return isDirty; }
    // This entity's record in the current document: none until the first load, and none when
    // the stored record is the literal null.
    const std::shared_ptr<SavedEntityData>& SavedData() const { return savedData; }

    // The manager that serves this entity.
    virtual BaseSaveManager<TSavedData>* SaveManager() { return nullptr; }

    // Calls the listener's SaveState and LoadSavedState with this entity's record whenever it
    // is collected or loaded, as long as the listener (when it is a scene object's component)
    // is alive. When the entity has a record already, the new listener reads it now; the
    // others are left alone, since they may hold changes not collected yet.
    void AddListener(ISavedEntityListener& listener) {
        host::Ref<host::Object> guard(dynamic_cast<host::Object*>(&listener));
        const bool guarded = guard.Handle() != host::ObjectId{};
        auto alive = [guard, guarded] { return !guarded || static_cast<bool>(guard); };
        onSaveState.AddListener(&listener, [&listener, alive](BaseSavedEntity& entity) {
            if (entity.savedData && alive()) {
                entity.Isolated([&] { listener.SaveState(*entity.savedData); });
            }
        });
        auto load = [&listener, alive](BaseSavedEntity& entity) {
            if (entity.savedData && alive()) {
                entity.Isolated([&] { listener.LoadSavedState(*entity.savedData); });
            }
        };
        onLoadSaveState.AddListener(&listener, load);
        if (!savedData) return;
        listenerFailures.clear();
        load(*this);
        for (const std::string& failure : listenerFailures) {
            host::Log::Error("[SaveManager::LoadData] A listener of the record \"" + id +
                             "\" cannot read it: " + failure);
        }
        ReportReadProblems();
    }

    // Collection: the listeners write their current values into this entity's record.
    void GetSaveState() {
        listenerFailures.clear();
        onSaveState.Invoke(*this);
    }
    // Makes `record` this entity's record, then the listeners read it.
    void SetSaveState(std::shared_ptr<SavedEntityData> record) {
        listenerFailures.clear();
        savedData = std::move(record);
        onLoadSaveState.Invoke(*this);
        ReportReadProblems();
    }
    // What the listeners raised in the last collection or load. Each listener is called on
    // its own, so one that fails stops none of the others.
    const std::vector<std::string>& ListenerFailures() const { return listenerFailures; }
    void SetDirty(bool dirty) { isDirty = dirty; }

    // The authoring step: gives an entity without an id a new random one. It is not run at
    // play time, where a fresh id would orphan the entity's record at every start.
    void Reset() {
        if (id.empty()) id = Util::NewGuid();
    }

  private:
    template <class Call>
    void Isolated(const Call& call) {
        try {
            call();
        } catch (...) {
            listenerFailures.push_back(Util::CurrentErrorText());
        }
    }
    // A value that a listener could not read gives it the key's default; the record stays
    // this entity's and is saved again with what the listener holds then.
    void ReportReadProblems() {
        if (!savedData) return;
        for (const std::string& problem : savedData->TakeReadProblems()) {
            host::Log::Error("[SaveManager::LoadData] In the record \"" + id + "\", " + problem +
                             "; it reads as its default.");
        }
    }

    std::shared_ptr<SavedEntityData> savedData;
    std::vector<std::string> listenerFailures;
    bool isDirty = false;
};

}  // namespace EntitySaveSystem::Base
