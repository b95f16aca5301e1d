#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {
class SceneObject;
}

namespace IdleFramework {

class UpgradeController;

// Shows a set of scene objects only while a level lies in [minLevel, maxLevel] (maxLevel -1:
// no highest level). Subclasses say which level.
class VisualController : public host::Component {
    HOST_TYPE(VisualController, host::Component)
  public:
    // Authored.
    int minLevel = 0;
    int maxLevel = -1;
    std::vector<host::Ref<host::SceneObject>> sceneObjects;

    virtual int CurrentLevel() const { return 0; }

    void OnCreate() override;
    void OnStart() override;
    // Keeps the limits in order: minLevel at least 0, maxLevel at least minLevel unless -1.
    void OnValidate() override;

    virtual void UpdateState();
};

// The player's level, as the idle manager holds it when it raises onLevelUp.
class VisualLevelController : public VisualController {
    HOST_TYPE(VisualLevelController, VisualController)
  public:
    // The idle manager's level; -1 without one.
    int CurrentLevel() const override;

    void OnEnable() override;
    void OnDisable() override;
};

// An upgrade's level, after each purchase.
class VisualUpgradeController : public VisualController {
    HOST_TYPE(VisualUpgradeController, VisualController)
  public:
    // Authored; set it through SetUpgrade once enabled.
    host::Ref<UpgradeController> upgrade;

    UpgradeController* Upgrade() const { return upgrade.Get(); }
    // Moves the purchase listener to the new upgrade; does not update the objects by itself.
    void SetUpgrade(UpgradeController* value);

    int CurrentLevel() const override;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateState() override;

  private:
    void Listen(UpgradeController* target);
    void Unlisten();

    host::Ref<UpgradeController> listening_;
};

}  // namespace IdleFramework
