#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "save/save_manager.h"
#include "save/saved_entity.h"
#include "save/saved_object_controller.h"
#include "tests/support/temp_folder.h"

namespace save_testing {

using EntitySaveSystem::SavedEntity;
using EntitySaveSystem::SavedObjectController;
using EntitySaveSystem::SaveManager;
using Location = SaveManager::SaveLocation;

// A listener that counts what it is asked, writes "count" and can be made to fail, with a
// std::exception or, with `failOddly`, with a thrown value of another type.
class Tally : public host::Component, public EntitySaveSystem::ISavedEntityListener {
    HOST_TYPE(Tally, host::Component)
  public:
    int count = 0;
    int loads = 0;
    int saves = 0;
    bool failSave = false;
    bool failLoad = false;
    bool failOddly = false;

    void OnCreate() override;
    void Set(int value);
    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;
};

// A scene with a save manager, run by a real engine, over a fresh data folder. Several can
// follow one another on one folder: each is one start of the game.
class SaveScene {
  public:
    // An object named `id` with a SavedEntity of that id and, with `value`, a
    // SavedObjectController.
    struct Entity {
        std::string id;
        std::string parent = {};  // the object it goes under ("" for the scene root)
        bool value = true;
    };

    explicit SaveScene(Location location = Location::DataFolder, bool autoLoad = true);

    // Builds the scene (manager first, then the entities, then `more`) and runs the first
    // frame: load, first autosave check.
    void Start(const std::vector<Entity>& entities, const std::function<void()>& more = {});

    host::Engine& Engine() { return *engine_; }
    SaveManager& Manager() { return *manager_; }
    SavedEntity& EntityAt(const std::string& objectName);
    SavedObjectController& Value(const std::string& objectName);
    template <class T>
    T& Add(const std::string& objectName) {
        return Find(objectName).Add<T>();
    }
    host::SceneObject& Find(const std::string& objectName);

    // One frame of `seconds`, the background thread given time to finish its part first.
    void Frame(float seconds = 1.f / 60);
    // Frames of 1/60 s until no save is in flight.
    void FinishSave();
    // Waits, running no frame, until the write attempt under way has handed in its outcome:
    // the storage may then be changed under the manager's feet without racing the writer.
    void WaitForWriter();
    // Frames of game time (the autosave checks every 2 s).
    void Play(float seconds);

    std::string StoredText() const;
    void Store(const std::string& text) const;
    std::vector<std::string> FilesInDataFolder() const;
    std::vector<std::string> Infos() const { return log_.Texts(host::LogLevel::Info); }
    std::vector<std::string> Warnings() const { return log_.Texts(host::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return log_.Texts(host::LogLevel::Error); }
    size_t SaveCount() const;  // "[SaveManager::SaveData] save_data" lines

    const testing_support::TempDataFolder& Folder() const { return *folder_; }
    // The next start of the game on the same data folder.
    void Restart();

  private:
    std::shared_ptr<testing_support::TempDataFolder> folder_;
    Location location_;
    bool autoLoad_;
    host::LogCapture log_;
    std::unique_ptr<host::Engine> engine_;
    SaveManager* manager_ = nullptr;
};

}  // namespace save_testing
