#pragma once

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/transform.h"

namespace IdleFramework {
class UpgradeController;
}
class ThrowableController;
class ThrowerAnimationController;

// A figure around the character that, on a timer, plays its throw clip; the clip's events take
// a random throwable into the hand and throw it towards a point near the character.
class ThrowerController : public host::Component {
    HOST_TYPE(ThrowerController, host::Component)
  public:
    // Authored (active and unlocked are then set by the game manager).
    bool active = false;
    bool unlocked = false;
    host::Ref<host::Transform> content;
    host::Ref<ThrowerAnimationController> animation;
    host::Ref<host::Transform> throwTarget;
    float maxTargetDistance = 0.f;
    host::Ref<host::Transform> throwOrigin;
    float throwForce = 0.f;
    host::Ref<IdleFramework::UpgradeController> delayUpgrade;

    // Run time. A negative timeout is not yet known and stops the thrower.
    float throwTimeout = -1.f;
    float throwTime = 0.f;
    host::Ref<ThrowableController> throwable;
    bool isIdle = false;

    bool Active() const { return active; }
    // A change restarts the timer full, so a thrower just switched on throws once idle.
    void SetActive(bool value);
    bool Unlocked() const { return unlocked; }
    void SetUnlocked(bool value) { unlocked = value; }
    void ResetCooldown() { throwTime = 0.f; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void Throw();
    int IndexInGame() const;

    void Animation_OnIdle(host::Object* sender, const host::EventArgs& args);
    void Animation_OnSpawnProjectile(host::Object* sender, const host::EventArgs& args);
    void Animation_OnThrowProjectile(host::Object* sender, const host::EventArgs& args);
    void DelayModifier_OnInvalidate(host::Object* sender, const host::EventArgs& args);
};
