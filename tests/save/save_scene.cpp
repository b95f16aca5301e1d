/*
 * Drives a real engine and save manager over a temporary data folder, so that tests can step
 * saving frame by frame and inspect what was stored. Start builds the scene and runs one frame;
 * after that a test changes values, plays time forward, lets the save finish and reads the text
 * back. The folder and the log capture outlive Restart, while the engine and the manager pointer
 * do not, so manager_ is null until the next Start.
 */
#include "tests/save/save_scene.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "host/core/transform.h"
#include "host/platform/files.h"
#include "host/platform/preferences.h"
#include "save/util/task_controller.h"

namespace save_testing {

void Tally::OnCreate() {
    Component::OnCreate();
    SaveManager::AddListener(this);
}

void Tally::Set(int value) {
    count = value;
    SaveManager::SetDirty(this, false);
}

void Tally::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
    // Counted before any throw, so a failed attempt counts too; LoadSavedState does the same.
    ++saves;
    // failOddly has no effect alone: it only changes what failSave throws. An int slips past a
    // handler for std::exception.
    if (failSave && failOddly) throw 42;
    if (failSave) throw std::runtime_error("the tally cannot be counted");
    saveData.SetValue<int>("count", count);
}

void Tally::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
    ++loads;
    if (failLoad && failOddly) throw 42;
    if (failLoad) throw std::runtime_error("the tally cannot be read");
    count = saveData.GetValue<int>("count", 0);
}

HOST_DEFINE_TYPE(Tally, "Tally", host::NoFields)

SaveScene::SaveScene(Location location, bool autoLoad)
    : folder_(std::make_shared<testing_support::TempDataFolder>()),
      location_(location),
      autoLoad_(autoLoad) {
    host::Log::SetEcho(false);
    engine_ = std::make_unique<host::Engine>();
}

void SaveScene::Start(const std::vector<Entity>& entities, const std::function<void()>& more) {
    engine_->LoadScene("Save", [&] {
        manager_ = &engine_->CreateObject("SaveManager").Add<SaveManager>();
        manager_->saveLocation = location_;
        manager_->autoLoad = autoLoad_;
        manager_->logging = true;
        for (const Entity& e : entities) {
            // Find throws for an object not yet created, so a parent must be listed before its
            // children.
            host::Transform* parent = e.parent.empty() ? nullptr : &Find(e.parent).GetTransform();
            host::SceneObject& object = engine_->CreateObject(e.id, parent);
            object.Add<SavedEntity>().id = e.id;
            if (e.value) object.Add<SavedObjectController>();
        }
        // Still inside the scene load, so whatever `more` adds or changes is in place before the
        // first frame.
        if (more) more();
    });
    engine_->Frame();
}

host::SceneObject& SaveScene::Find(const std::string& objectName) {
    host::SceneObject* found = nullptr;
    engine_->ForEachObject(true, [&](host::SceneObject& o) {
        if (o.Name() == objectName) found = &o;
        return found == nullptr;
    });
    if (!found) throw std::runtime_error("no object " + objectName);
    return *found;
}

SavedEntity& SaveScene::EntityAt(const std::string& objectName) {
    return *Find(objectName).Get<SavedEntity>();
}

SavedObjectController& SaveScene::Value(const std::string& objectName) {
    return *Find(objectName).Get<SavedObjectController>();
}

void SaveScene::Frame(float seconds) {
    // The background thread builds the text; give it a moment so that frames stay in step
    // with what the tests expect of them.
    if (manager_ && manager_->IsSaving()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine_->Frame(seconds);
}

void SaveScene::FinishSave() {
    // Frames of no time: however slow the background thread is, no autosave check comes due
    // while the test waits.
    for (int i = 0; i < 5000 && manager_->IsSaving(); ++i) {
        // At least five seconds of waiting in total before the assertion below fails, which ends
        // this function but not the calling test.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine_->Frame(0.f);
    }
    ASSERT_FALSE(manager_->IsSaving());
}

void SaveScene::WaitForWriter() {
    auto* tasks = manager_->Get<EntitySaveSystem::Util::TaskController>();
    // A pending task means the writer has handed in its outcome; with no frame run, it stays
    // queued and IsSaving stays true.
    for (int i = 0; i < 5000 && manager_->IsSaving() && tasks->PendingCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SaveScene::Play(float seconds) {
    // The slack keeps a clock that rounding leaves a hair short of the target from costing an
    // extra frame: 2.1 s takes 21 steps.
    const double until = engine_->Time().time + seconds - 1e-6;
    while (engine_->Time().time < until) Frame(0.1f);
}

std::string SaveScene::StoredText() const {
    if (location_ == Location::Preferences) return host::Preferences::GetString("save_data", "");
    // A file that is missing or cannot be read gives the same "" as an empty one.
    return host::files::ReadAll(folder_->Path() / "save_data.json").value_or("");
}

void SaveScene::Store(const std::string& text) const {
    if (location_ == Location::Preferences) {
        host::Preferences::SetString("save_data", text);
    } else {
        std::ofstream(folder_->Path() / "save_data.json", std::ios::binary) << text;
    }
}

std::vector<std::string> SaveScene::FilesInDataFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_->Path())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

size_t SaveScene::SaveCount() const {
    size_t n = 0;
    // Each exact match adds 1. The log survives Restart, so the count spans all starts of this
    // scene.
    for (const auto& line : Infos()) n += line == "[SaveManager::SaveData] save_data";
    return n;
}

void SaveScene::Restart() {
    if (manager_) FinishSave();
    // Destroyed before the new engine is built, so the two never overlap; manager_ would dangle
    // from here on.
    engine_.reset();
    manager_ = nullptr;
    host::Preferences::Reload();
    engine_ = std::make_unique<host::Engine>();
}

}  // namespace save_testing
