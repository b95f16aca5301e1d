#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/log.h"
#include "host/core/ref.h"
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
    void AddListener(ISavedEntityListener& listener) { AddListener(listener, &SaveStateOf<>); }
    // The same for a listener of a known type: its collection is then called through a
    // function kept with the save's other code (see SaveStateOf). A call through the interface
    // runs the compiler's adjustment of `this` on the way, which lies elsewhere in the
    // listener's library: one more cold page for every class of listener.
    template <std::derived_from<ISavedEntityListener> T>
    void AddListener(T& listener) {
        AddListener(listener, &SaveStateOf<T>);
    }

    // Collection: the listeners write their current values into this entity's record.
    void GetSaveState() {
        listenerFailures.clear();
        CallAll([](const Listener& l, SavedEntityData& record) { l.save(*l.listener, record); });
    }
    // Makes `record` this entity's record, then the listeners read it.
    void SetSaveState(std::shared_ptr<SavedEntityData> record) {
        listenerFailures.clear();
        savedData = std::move(record);
        CallAll(LoadSavedState);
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
    // A listener is called as long as it is alive, when it is a component or another object
    // (its guard then holds it); a gone one is dropped. Plain pointers, not events of
    // std::functions: a save calls every listener, and each indirection is a cache miss once
    // the frames between two saves have pushed the collection's memory out.
    using SaveFunction = void (*)(ISavedEntityListener&, SavedEntityData&);
    struct Listener {
        ISavedEntityListener* listener;
        host::Ref<host::Object> guard;
        SaveFunction save;  // its SaveState
        bool Alive() const { return guard.Handle() == host::ObjectId{} || guard; }
    };

    // A listener's SaveState, made in the code that adds a listener of type T: for a T whose
    // SaveState is final, a direct call that stays with the rest of the save's code.
    template <class T = ISavedEntityListener>
    [[gnu::hot]] static void SaveStateOf(ISavedEntityListener& listener, SavedEntityData& record) {
        static_cast<T&>(listener).SaveState(record);
    }
    static void LoadSavedState(const Listener& l, SavedEntityData& record) {
        l.listener->LoadSavedState(record);
    }

    void AddListener(ISavedEntityListener& listener, SaveFunction save) {
        listeners.push_back(
            {&listener, host::Ref<host::Object>(dynamic_cast<host::Object*>(&listener)), save});
        if (!savedData) return;
        listenerFailures.clear();
        Call(listeners.back(), LoadSavedState);
        for (const std::string& failure : listenerFailures) {
            host::Log::Error("[SaveManager::LoadData] A listener of the record \"" + id +
                             "\" cannot read it: " + failure);
        }
        ReportReadProblems();
    }

    // How CallAll reaches each listener.
    using Step = void (*)(const Listener&, SavedEntityData&);

    void CallAll(Step step) {
        // By index, up to the listeners there were: a listener may add another meanwhile.
        const size_t count = listeners.size();
        bool gone = false;
        for (size_t i = 0; i < count; ++i) {
            if (listeners[i].Alive()) {
                Call(listeners[i], step);
            } else {
                gone = true;
            }
        }
        if (gone) std::erase_if(listeners, [](const Listener& l) { return !l.Alive(); });
    }
    // Each listener on its own, so that one that fails stops none of the others.
    void Call(const Listener& listener, Step step) {
        if (!savedData) return;
        try {
            step(listener, *savedData);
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
    std::vector<Listener> listeners;
    std::vector<std::string> listenerFailures;
    bool isDirty = false;
};

}  // namespace EntitySaveSystem::Base
