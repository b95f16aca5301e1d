#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/component.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/scene_object.h"
#include "host/platform/event_log.h"
#include "save/base/base_saved_entity.h"
#include "save/document/document_format.h"
#include "save/saved_entity_listener.h"
#include "save/storage/recovery.h"
#include "save/storage/save_storage.h"
#include "save/util/digest.h"
#include "save/util/error_text.h"
#include "save/util/task_controller.h"

namespace EntitySaveSystem::Base {

// Keeps the save document in memory, loads it from storage at start, hands every saved entity
// its record, and writes the document back when something changed: every 2 seconds of game
// time the autosave routine checks the dirty flag; a save collects the dirty entities on the
// main thread, and a background thread builds the text and writes it (with its fsyncs) to
// storage; the main thread hears of the outcome through the task controller in a later frame.
// At most one save is in flight. A write that fails is tried again with the same text, once
// per frame, until the storage takes it.
//
// What a save runs on the main thread is marked [[gnu::hot]], which keeps it together with
// the rest of the save's code: the frames between two saves push that code out of the caches,
// and each further page it spans costs the next save a walk of the page tables.
//
// While a save is in flight the background thread reads the document. The main thread then
// changes no record (collection waits for the save to end) and never changes the document it
// handed out: a load makes a new one, and a refresh works on a copy that shares the records.
template <class TSavedData>
class BaseSaveManager : public host::Component {
    HOST_TYPE_INLINE(BaseSaveManager, host::Component, "BaseSaveManager", [](auto& t) {
        t.Field("saveLocation", &BaseSaveManager::saveLocation);
        t.Field("autoLoad", &BaseSaveManager::autoLoad);
        t.Field("logging", &BaseSaveManager::logging);
    })
  public:
    using Document = TSavedData;
    using SavedEntityType = BaseSavedEntity<TSavedData>;
    using SaveLocation = Base::SaveLocation;

    static constexpr float AUTOSAVE_INTERVAL = 2.f;

    SaveLocation saveLocation = SaveLocation::Preferences;
    bool autoLoad = true;
    bool logging = false;  // the information lines of the load and of each write

    // Asked at every save: with the rest of the save's code. Not inlined: where the save step
    // guessed this body and made the text in place, it called the standard library for it,
    // whose code is cold by the time of a save (1.5 us); here the text is a few stores.
    [[gnu::hot, gnu::noinline]] virtual std::string SaveKey() const { return "save_data"; }

    TSavedData& SavedData() { return *savedData; }
    // Stored and reported only: the autosave routine runs whatever its value.
    bool AutoSave() const { return autoSave; }
    void SetAutoSave(bool enabled) { ToggleAutoSave(enabled); }
    void ToggleAutoSave(bool enabled) { autoSave = enabled; }
    bool IsDirty() const { return isDirty; }
    bool IsSaving() const { return saving; }

    void LoadData() {
        const SaveStorage storage = Storage();
        SaveStorage::Stored stored = storage.Read();
        Log("[SaveManager::LoadData] " + SaveKey());
        Load(storage, stored);
    }
    void SetDirty() { isDirty = true; }
    // The save step; returns at once while a save is in flight. While the stored document
    // cannot be read, it tries to read it again instead, and saves nothing over it.
    [[gnu::hot]] void SaveData();

    // The document format: "{}" for no document; no document for an empty text.
    static std::string Serialize(const TSavedData* o) {
        return o ? DocumentFormat<TSavedData>::Write(*o) : std::string("{}");
    }
    template <class T = TSavedData>
    static std::unique_ptr<T> Deserialize(std::string_view o) {
        return o.empty() ? nullptr : DocumentFormat<T>::Read(o);
    }

    // Cuts the list to `length` items or pads it with default-constructed ones.
    template <class TList>
    static void FixLength(std::vector<TList>& list, int length) {
        assert(length >= 0 && "FixLength: pass the number of items to keep, 0 or more");
        list.resize(static_cast<size_t>(std::max(length, 0)));
    }

    // For the components that own saved state (see ISavedEntityListener). A component without
    // a saved entity on its scene object or an ancestor is silently never saved.
    template <class T1>
    requires std::derived_from<T1, host::Component> && std::derived_from<T1, ISavedEntityListener>
    static void AddListener(T1* component) {
        SavedEntityType* entity = nullptr;
        if (TryGetSavedEntity(component, entity)) entity->AddListener(*component);
    }
    // Marks the component's entity and its manager dirty; `saveNow` saves at once.
    static void SetDirty(host::Component* component, bool saveNow) {
        SavedEntityType* entity = nullptr;
        if (!TryGetSavedEntity(component, entity)) return;
        entity->SetDirty(true);
        if (BaseSaveManager* manager = entity->SaveManager()) {
            manager->SetDirty();
            if (saveNow) manager->SaveData();
        }
    }
    // Collects the scene's saved entities again and hands the new ones their records.
    static void Refresh(host::Component* component) {
        SavedEntityType* entity = nullptr;
        if (!TryGetSavedEntity(component, entity)) return;
        if (BaseSaveManager* manager = entity->SaveManager()) manager->Refresh();
    }
    // The saved entity on the listener's scene object or its nearest ancestor with one.
    template <class T>
    static bool TryGetSavedEntity(host::Component* component, T*& savedEntity) {
        savedEntity = nullptr;
        if (!component || !dynamic_cast<ISavedEntityListener*>(component)) return false;
        savedEntity = component->Owner().template GetInParent<T>();
        return savedEntity != nullptr;
    }

    void OnCreate() override {
        Component::OnCreate();
        EnsureTaskController();
        OnInit();
    }
    void OnStart() override {
        Component::OnStart();
        if (autoLoad) LoadData();
        autoSaveStarted = true;
        StartRoutine(AutoSaveRoutine(autoSaveGeneration));
    }
    void OnEnable() override {
        Component::OnEnable();
        // Frame routines end when the object is deactivated; saving goes on once it is back.
        if (autoSaveStarted) StartRoutine(AutoSaveRoutine(++autoSaveGeneration));
    }

  protected:
    virtual void OnInit() = 0;
    virtual void OnSaveData(TSavedData& document) = 0;
    virtual void OnLoadData(TSavedData& document) = 0;
    virtual void OnFixData(TSavedData& document) = 0;

    void Log(const std::string& message) const {
        if (logging) host::Log::Info(message);
    }

    // One error line per distinct failure to collect an entity; a success forgets its last.
    void ReportCollection(const std::string& entityId, const std::vector<std::string>& failed) {
        // Almost always nothing failed and nothing is to forget: the rest stays out of a save.
        if (failed.empty() && collectFailures.empty()) return;
        KeepCollectionFailure(entityId, failed);
    }

  private:
    host::Routine AutoSaveRoutine(std::uint64_t generation) {
        // A newer routine replaces this one (see OnEnable).
        while (generation == autoSaveGeneration) {
            if (!saving && isDirty) SaveData();
            co_await host::WaitSeconds(AUTOSAVE_INTERVAL);
        }
    }

    SaveStorage Storage() const { return SaveStorage(saveLocation, SaveKey()); }

    void EnsureTaskController() {
        if (taskController) return;
        taskController = Get<Util::TaskController>();
        if (!taskController) taskController = &Add<Util::TaskController>();
    }

    void FixData(std::shared_ptr<TSavedData>& document) {
        if (!document) document = std::make_shared<TSavedData>();
        OnFixData(*document);
    }

    void Refresh() {
        OnInit();
        // The background thread is reading the document: new records go into a copy.
        if (saving) savedData = std::make_shared<TSavedData>(*savedData);
        OnFixData(*savedData);
        OnLoadData(*savedData);
    }

    // The save in flight, from the collection to the end of its write. While an attempt runs
    // only the background thread touches it; the main thread looks at it again when the
    // attempt reports back. What a save needs but the collection is kept from save to save,
    // so that the main thread's share of a save stays the collection and the hand-off.
    //
    // Each thread writes cache lines of its own: a line the other thread wrote last costs the
    // next save a transfer between cores, and one the other only read stays in both caches.
    static constexpr std::size_t kCacheLine = 64;
    struct alignas(kCacheLine) Pending {
        // Written on the main thread as an attempt is handed over.
        // What was collected; held on after the save, so that the next save, which hands over
        // the same document, changes no count on the line the writer has just read.
        std::shared_ptr<const TSavedData> document;
        std::optional<SaveStorage> storage;  // where it goes
        std::uint64_t collection = 0;        // counts the collections handed over
        bool logWrite = false;               // the write's information line
        // Where the attempt reports: the main thread's queue, for this manager if it is alive.
        std::shared_ptr<Util::TaskController::Queue> reportTo;
        host::Ref<BaseSaveManager> manager;

        // Written by the writer at every save.
        alignas(kCacheLine) std::string text;  // kept from save to save for its memory
        std::uint64_t textOf = 0;              // the collection `text` was built from
        std::string digest;                    // of `text`, for the save event
        // Set while an attempt is handed over, taken by the writer: it keeps the save alive if
        // the manager goes.
        std::shared_ptr<Pending> keep;

        // What the last attempt met: nothing, a text that could not be built, or storage that
        // did not take it. Written by the attempt only when it changes, read on the main
        // thread once it reports: while nothing fails, it reads `failed` alone.
        alignas(kCacheLine) bool failed = false;  // whether any of the three holds something
        std::string buildFailure;
        host::files::IoError error;
        host::files::IoError backupError;
    };

    void Load(const SaveStorage& storage, const SaveStorage::Stored& stored);
    [[gnu::hot]] void StartWrite(bool firstAttempt);
    static void BuildAndWrite(Pending& save);
    [[gnu::hot]] void FinishWrite();
    void EmitSaveEvent() const;
    void FailSave(const std::string& message);
    [[gnu::cold]] void KeepCollectionFailure(const std::string& entityId,
                                             const std::vector<std::string>& failed);

    std::shared_ptr<TSavedData> savedData = std::make_shared<TSavedData>();
    bool autoSave = false;
    bool isDirty = false;
    bool saving = false;
    // The stored document could not be read: it is read again before any save.
    bool storedUnread = false;
    host::Ref<Util::TaskController> taskController;
    // The log of the engine the first save ran in, which removes its components before its
    // services.
    host::EventLog* events = nullptr;

    bool autoSaveStarted = false;
    std::uint64_t autoSaveGeneration = 0;
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    host::DistinctLog failures;
    host::DistinctLog backupFailures{host::LogLevel::Warning};
    std::map<std::string, std::string> collectFailures;  // entity id → its last failure
};

template <class TSavedData>
void BaseSaveManager<TSavedData>::Load(const SaveStorage& storage,
                                       const SaveStorage::Stored& stored) {
    std::shared_ptr<TSavedData> document;
    const LoadOutcome outcome =
        LoadStoredDocument(storage, stored, [&](const std::string& candidate, std::string& why) {
            try {
                document = Deserialize(candidate);
            } catch (const std::exception& error) {
                why = error.what();
                return false;
            }
            if (!document) why = "it holds no document";
            return document != nullptr;
        });
    storedUnread = outcome == LoadOutcome::Unreadable;
    FixData(document);
    OnLoadData(*document);
    savedData = std::move(document);
    // What stands in for the stored document is written in its place at the next check.
    if (outcome == LoadOutcome::Recovered) isDirty = true;
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::SaveData() {
    if (saving) return;
    if (storedUnread) [[unlikely]] {
        // The load said that saving waits; until the document can be read, nothing is saved.
        const SaveStorage storage = Storage();
        const SaveStorage::Stored stored = storage.Read();
        if (stored.state == SaveStorage::Stored::State::Unreadable) return;
        // Readable again: it is loaded, as at a start, and wins over what changed meanwhile.
        Log("[SaveManager::LoadData] " + SaveKey());
        Load(storage, stored);
        return;
    }
    isDirty = false;
    saving = true;
    try {
        FixData(savedData);
        OnSaveData(*savedData);
    } catch (...) {
        FailSave("[SaveManager::SaveData] Collecting " + SaveKey() +
                 " failed: " + Util::CurrentErrorText());
        return;
    }
    pending->document = savedData;
    ++pending->collection;
    if (!pending->storage || !pending->storage->Serves(saveLocation, SaveKey())) [[unlikely]] {
        pending->storage.emplace(Storage());
    }
    StartWrite(true);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::StartWrite(bool firstAttempt) {
    EnsureTaskController();
    // Kept, not looked up through the engine when the save ends: that look-up is cold by then.
    if (!events) events = &host::GetEventLog();
    Pending& attempt = *pending;
    attempt.logWrite = logging && firstAttempt;
    // Copying the queue's pointer is two atomic operations on a line the writer took last.
    if (attempt.reportTo != taskController->MainThreadQueue()) {
        attempt.reportTo = taskController->MainThreadQueue();
    }
    attempt.manager = this;
    attempt.keep = pending;
    // One pointer, which the task holds with no allocation.
    taskController->RunOnBackground([save = pending.get()] {
        const std::shared_ptr<Pending> keep = std::move(save->keep);
        BuildAndWrite(*save);
        // The manager is looked up again on the main thread: it may be gone by then.
        save->reportTo->Push(
            [manager = save->manager] {
                if (BaseSaveManager* alive = manager.Get()) alive->FinishWrite();
            },
            0);
    });
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::BuildAndWrite(Pending& save) {
    // The outcome is cleared only when it holds something: the main thread reads it at the end
    // of every save, and while nothing fails it finds it in its own cache.
    if (save.failed) {
        save.buildFailure.clear();
        save.error = {};
        save.backupError = {};
        save.failed = false;
    }
    if (save.textOf != save.collection) {
        save.text.clear();
        try {
            DocumentFormat<TSavedData>::Write(*save.document, save.text);
        } catch (...) {
            save.buildFailure = Util::CurrentErrorText();
            save.failed = true;
            return;
        }
        save.textOf = save.collection;
        save.digest = Util::DigestText(Util::Digest(save.text));
    }
    if (save.logWrite) host::Log::Info("[SaveManager::SaveData] " + save.storage->Key());
    if (host::files::IoError error = save.storage->Write(save.text)) [[unlikely]] {
        save.error = std::move(error);
        save.failed = true;
        return;
    }
    if (host::files::IoError error = save.storage->KeepBackup(save.text)) [[unlikely]] {
        save.backupError = std::move(error);
        save.failed = true;
    }
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::FinishWrite() {
    const Pending& attempt = *pending;
    if (attempt.failed && !attempt.buildFailure.empty()) [[unlikely]] {
        FailSave("[SaveManager::SaveData] Building the text of " + SaveKey() +
                 " failed: " + attempt.buildFailure);
        return;
    }
    if (attempt.failed && attempt.error) [[unlikely]] {
        failures.Write("[SaveManager::SaveData] Writing " + SaveKey() +
                       " failed: " + attempt.error.text);
        // The same text again, one attempt per frame, until the storage takes it.
        StartWrite(false);
        return;
    }
    saving = false;
    failures.Clear();
    if (attempt.failed && attempt.backupError) [[unlikely]] {
        backupFailures.Write("[SaveManager::SaveData] No backup of " + SaveKey() +
                             " was kept: " + attempt.backupError.text);
    } else {
        backupFailures.Clear();
    }
    if (events->HasSink()) EmitSaveEvent();
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::EmitSaveEvent() const {
    const host::EventField fields[] = {{"bytes", static_cast<int64_t>(pending->text.size())},
                                       {"digest", pending->digest}};
    events->Emit("save", fields);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::FailSave(const std::string& message) {
    // Nothing was written: the next check saves again.
    saving = false;
    isDirty = true;
    pending->document.reset();
    failures.Write(message);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::KeepCollectionFailure(const std::string& entityId,
                                                        const std::vector<std::string>& failed) {
    if (failed.empty()) {
        collectFailures.erase(entityId);
        return;
    }
    std::string& last = collectFailures[entityId];
    if (last == failed.front()) return;
    last = failed.front();
    host::Log::Error("[SaveManager::SaveData] Collecting \"" + entityId + "\" failed: " + last);
}

}  // namespace EntitySaveSystem::Base
