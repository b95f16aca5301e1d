#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/scene_object.h"
#include "host/platform/event_log.h"
#include "host/platform/files.h"
#include "host/platform/preferences.h"
#include "save/base/base_saved_entity.h"
#include "save/document/document_format.h"
#include "save/saved_entity_listener.h"
#include "save/util/error_text.h"
#include "save/util/file_utils.h"
#include "save/util/task_controller.h"

namespace EntitySaveSystem::Base {

// Keeps the save document in memory, loads it from storage at start, hands every saved entity
// its record, and writes the document back when something changed: every 2 seconds of game
// time the autosave routine checks the dirty flag; a save collects the dirty entities on the
// main thread, builds the text on a background thread, and writes it on the main thread in the
// next frame. At most one save is in flight.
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

    enum class SaveLocation {
        Preferences = 0,  // the text of the preferences store's string under the save key
        DataFolder = 1,   // the file <save key>.json in the persistent data folder
    };

    static constexpr float AUTOSAVE_INTERVAL = 2.f;

    SaveLocation saveLocation = SaveLocation::Preferences;
    bool autoLoad = true;
    bool logging = false;  // the information lines of the load and of each write

    virtual std::string SaveKey() const { return "save_data"; }

    TSavedData& SavedData() { return *savedData; }
    // Stored and reported only: the autosave routine runs whatever its value.
    bool AutoSave() const { return autoSave; }
    void SetAutoSave(bool enabled) { ToggleAutoSave(enabled); }
    void ToggleAutoSave(bool enabled) { autoSave = enabled; }
    bool IsDirty() const { return isDirty; }
    bool IsSaving() const { return saving; }

    void LoadData();
    void SetDirty() { isDirty = true; }
    // The save step; returns at once while a save is in flight.
    void SaveData();

    // The document format: "{}" for no document; no document for an empty text.
    static std::string Serialize(const TSavedData* o) {
        return o ? DocumentFormat<TSavedData>::Write(*o) : std::string("{}");
    }
    // The same text in `out`, reusing its memory.
    static void Serialize(const TSavedData* o, std::string& out) {
        out.clear();
        if (o) {
            DocumentFormat<TSavedData>::Write(*o, out);
        } else {
            out = "{}";
        }
    }
    template <class T = TSavedData>
    static std::unique_ptr<T> Deserialize(std::string_view o) {
        return o.empty() ? nullptr : DocumentFormat<T>::Read(o);
    }

    // Cuts the list to `length` items or pads it with default-constructed ones.
    template <class TList>
    static void FixLength(std::vector<TList>& list, int length) {
        if (length < 0) throw std::invalid_argument("FixLength: negative length");
        list.resize(static_cast<size_t>(length));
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

  private:
    host::Routine AutoSaveRoutine(std::uint64_t generation) {
        // A newer routine replaces this one (see OnEnable).
        while (generation == autoSaveGeneration) {
            if (!saving && isDirty) SaveData();
            co_await host::WaitSeconds(AUTOSAVE_INTERVAL);
        }
    }

    void EnsureTaskController() {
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

    std::string LocalFileName() const { return SaveKey() + ".json"; }
    std::string ReadStoredText();
    void KeepUnreadable(const std::string& text, const std::string& reason);
    void WriteStoredText(const std::string& text);
    void FinishSave(std::string& text, bool firstAttempt);
    void FailSave(const std::string& message);

    std::shared_ptr<TSavedData> savedData = std::make_shared<TSavedData>();
    bool autoSave = false;
    bool isDirty = false;
    bool saving = false;
    host::Ref<Util::TaskController> taskController;
    std::string textBuffer;  // the last save's text, kept for its memory

    bool autoSaveStarted = false;
    std::uint64_t autoSaveGeneration = 0;
    host::DistinctLog failures;
};

template <class TSavedData>
void BaseSaveManager<TSavedData>::LoadData() {
    std::string text = ReadStoredText();
    Log("[SaveManager::LoadData] " + SaveKey());
    std::shared_ptr<TSavedData> document;
    try {
        document = Deserialize(text);
    } catch (const std::exception& error) {
        KeepUnreadable(text, error.what());
    }
    FixData(document);
    OnLoadData(*document);
    savedData = std::move(document);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::SaveData() {
    if (saving) return;
    isDirty = false;
    saving = true;
    try {
        FixData(savedData);
        OnSaveData(*savedData);
        EnsureTaskController();
        std::shared_ptr<const TSavedData> document = savedData;
        auto queue = taskController->MainThreadQueue();
        host::Ref<BaseSaveManager> self(this);
        // The text buffer travels with the save and comes back when it is written.
        taskController->RunOnBackground(
            [document, queue, self, text = std::move(textBuffer)]() mutable {
                // On this thread only the document is read; the result goes back to the main
                // thread, where the manager is looked up again (it may be gone by then).
                std::string failure;
                try {
                    Serialize(document.get(), text);
                } catch (...) {
                    failure = Util::CurrentErrorText();
                }
                queue->Push(
                    [self, text = std::move(text), failure = std::move(failure),
                     first = true]() mutable {
                        BaseSaveManager* manager = self.Get();
                        if (!manager) return;
                        if (!failure.empty()) {
                            manager->FailSave("[SaveManager::SaveData] Building the text of " +
                                              manager->SaveKey() + " failed: " + failure);
                            return;
                        }
                        manager->FinishSave(text, std::exchange(first, false));
                    },
                    0);
            });
    } catch (...) {
        FailSave("[SaveManager::SaveData] Collecting " + SaveKey() +
                 " failed: " + Util::CurrentErrorText());
    }
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::FinishSave(std::string& text, bool firstAttempt) {
    if (firstAttempt) Log("[SaveManager::SaveData] " + SaveKey());
    try {
        WriteStoredText(text);
    } catch (const std::exception& error) {
        failures.Write("[SaveManager::SaveData] Writing " + SaveKey() + " failed: " + error.what());
        // The task stays queued: the same text is written again in the next frame.
        throw;
    }
    saving = false;
    failures.Clear();
    host::EmitEvent("save", {{"bytes", static_cast<int64_t>(text.size())}});
    textBuffer = std::move(text);
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::FailSave(const std::string& message) {
    // Nothing was written: the next check saves again.
    saving = false;
    isDirty = true;
    failures.Write(message);
}

template <class TSavedData>
std::string BaseSaveManager<TSavedData>::ReadStoredText() {
    switch (saveLocation) {
        case SaveLocation::DataFolder:
            try {
                return Util::FileUtils::LoadFile(LocalFileName());
            } catch (const std::exception& error) {
                KeepUnreadable({}, error.what());
                return {};
            }
        case SaveLocation::Preferences:
            return host::Preferences::GetString(SaveKey(), "");
    }
    return {};
}

// A stored document that cannot be read is kept beside the save under a new name, and play
// and saving go on from an empty document.
template <class TSavedData>
void BaseSaveManager<TSavedData>::KeepUnreadable(const std::string& text,
                                                 const std::string& reason) {
    std::string kept;
    if (saveLocation == SaveLocation::DataFolder) {
        // Moved, not copied: the bytes stay exactly as they were.
        std::filesystem::path aside =
            host::files::KeepAside(Util::FileUtils::GetLocalFilePath(LocalFileName()));
        if (!aside.empty()) kept = aside.filename().string();
    } else {
        std::string stem = SaveKey() + ".corrupt-" + host::files::UtcTimestamp();
        std::string key = stem;
        for (int n = 1; host::Preferences::HasKey(key); ++n) key = stem + "-" + std::to_string(n);
        host::Preferences::SetString(key, text);
        host::Preferences::DeleteKey(SaveKey());
        kept = "the preferences key " + key;
    }
    host::Log::Warning("[SaveManager::LoadData] The stored " + SaveKey() + " cannot be read (" +
                       reason + "); " +
                       (kept.empty() ? "it could not be kept aside" : "it is kept as " + kept) +
                       ", and saving goes on from an empty document.");
}

template <class TSavedData>
void BaseSaveManager<TSavedData>::WriteStoredText(const std::string& text) {
    switch (saveLocation) {
        case SaveLocation::DataFolder:
            Util::FileUtils::SaveToFile(LocalFileName(), std::string_view(text), false);
            return;
        case SaveLocation::Preferences:
            // A failed write is retried like a failed file write.
            if (std::string error = host::Preferences::SetString(SaveKey(), text); !error.empty()) {
                throw Util::FileError(error);
            }
            return;
    }
}

}  // namespace EntitySaveSystem::Base
