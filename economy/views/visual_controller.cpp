/*
 * Switches a list of scene objects on or off by comparing a level with an authored range. The base
 * class compares in UpdateState and gets the level from the virtual CurrentLevel. One subclass
 * reads the idle manager and refreshes on onLevelUp, the other reads an upgrade and refreshes on
 * onUpgrade. Both attach their listener on enable and drop it on disable, while the base refreshes
 * at creation and at start.
 */
#include "economy/views/visual_controller.h"

#include <algorithm>

#include "economy/manager/idle_manager.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/object_extensions.h"
#include "host/core/scene_object.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(VisualController, "VisualController", [](auto& t) {
    t.Field("minLevel", &VisualController::minLevel);
    t.Field("maxLevel", &VisualController::maxLevel);
    t.Field("sceneObjects", &VisualController::sceneObjects);
})
HOST_DEFINE_TYPE(VisualLevelController, "VisualLevelController", host::NoFields)
HOST_DEFINE_TYPE(VisualUpgradeController, "VisualUpgradeController",
                 [](auto& t) { t.Field("upgrade", &VisualUpgradeController::upgrade); })

void VisualController::OnCreate() {
    Component::OnCreate();
    UpdateState();
}

void VisualController::OnStart() {
    Component::OnStart();
    UpdateState();
}

void VisualController::OnValidate() {
    Component::OnValidate();
    minLevel = std::max(minLevel, 0);
    // Only -1 is kept as the open end. With minLevel 3, a maxLevel of 1 becomes 3, and so does -5.
    if (maxLevel != -1) maxLevel = std::max(maxLevel, minLevel);
}

void VisualController::UpdateState() {
    const int level = CurrentLevel();
    // Both ends are inclusive: with limits 2 and 4, levels 2, 3 and 4 show the objects. A level of
    // -1, returned when there is no source to ask, lies below a minLevel of 0 and hides them.
    const bool show = level >= minLevel && (maxLevel < 0 || level <= maxLevel);
    for (const auto& object : sceneObjects) {
        if (host::SceneObject* shown = object.Get())
            host::ObjectExtensions::ToggleActive(*shown, show);
    }
}

// ---------------------------------------------------------------------------------------------

int VisualLevelController::CurrentLevel() const {
    const IdleManager* manager = IdleManager::Instance();
    return manager ? manager->CurrentLevel() : -1;
}

void VisualLevelController::OnEnable() {
    VisualController::OnEnable();
    if (IdleManager* manager = IdleManager::Instance()) {
        manager->onLevelUp.AddListener(this, [this] { UpdateState(); });
    }
}

void VisualLevelController::OnDisable() {
    VisualController::OnDisable();
    if (IdleManager* manager = IdleManager::Instance()) manager->onLevelUp.RemoveListener(this);
}

// ---------------------------------------------------------------------------------------------

void VisualUpgradeController::SetUpgrade(UpgradeController* value) {
    if (upgrade == value) return;
    // The old listener goes first, because Listen overwrites listening_ and the previous upgrade
    // could then no longer be reached. While disabled nothing is attached here; OnEnable listens
    // to the new value later.
    Unlisten();
    upgrade = value;
    if (ActiveAndEnabled()) Listen(value);
}

int VisualUpgradeController::CurrentLevel() const {
    const UpgradeController* target = upgrade.Get();
    return target ? target->CurrentLevel() : -1;
}

void VisualUpgradeController::OnEnable() {
    VisualController::OnEnable();
    Listen(upgrade.Get());
}

void VisualUpgradeController::OnDisable() {
    VisualController::OnDisable();
    Unlisten();
}

void VisualUpgradeController::UpdateState() {
    // Without an upgrade the objects keep the state they have; the base would get level -1 and
    // hide them.
    if (upgrade) VisualController::UpdateState();
}

void VisualUpgradeController::Listen(UpgradeController* target) {
    if (!target) return;
    target->onUpgrade.AddListener(this, [this](UpgradeController*) { UpdateState(); });
    listening_ = target;
}

void VisualUpgradeController::Unlisten() {
    if (UpgradeController* target = listening_.Get()) target->onUpgrade.RemoveListener(this);
    listening_ = nullptr;
}

}  // namespace IdleFramework
