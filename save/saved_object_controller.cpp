/*
 * Keeps one int in step with a saved entity's record: creation attaches the component as a
 * listener, SetValue reports changes, and the save and load calls copy the number out and in.
 */
#include "save/saved_object_controller.h"

#include "save/save_manager.h"

namespace EntitySaveSystem {

HOST_DEFINE_TYPE(SavedObjectController, "SavedObjectController", [](auto& t) {
    t.Field("value", &SavedObjectController::value);
    t.Method("SetValue", &SavedObjectController::SetValue);
})

void SavedObjectController::OnCreate() {
    Component::OnCreate();
    SaveManager::AddListener(this);
}

void SavedObjectController::SetValue(int newValue) {
    value = newValue;
    SaveManager::SetDirty(this, false);
}

void SavedObjectController::SaveState(SavedEntityData& saveData) {
    saveData.SetValue<int>("value", value);
}

void SavedObjectController::LoadSavedState(SavedEntityData& saveData) {
    // A record without the key resets the number to 0, whatever the component held before.
    value = saveData.GetValue<int>("value", 0);
}

}  // namespace EntitySaveSystem
