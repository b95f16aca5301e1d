#pragma once

#include "host/core/component.h"
#include "save/saved_entity_listener.h"

namespace EntitySaveSystem {

// A ready-made listener that saves one int under "value", for scenes to bind to.
class SavedObjectController : public host::Component, public ISavedEntityListener {
    HOST_TYPE(SavedObjectController, host::Component)
  public:
    int value = 0;

    void SetValue(int newValue);

    void OnCreate() override;
    void SaveState(SavedEntityData& saveData) override;
    void LoadSavedState(SavedEntityData& saveData) override;
};

}  // namespace EntitySaveSystem
