#pragma once

#include "host/core/component.h"
#include "host/core/event.h"

namespace IdleFramework {
class UpgradeController;
}
class PlayerController;

// What the auto and tap attack controllers share: a cooldown from a delay upgrade, restarted
// by every attack of the character, whoever started it.
class PlayerAttackController : public host::Component {
    HOST_TYPE(PlayerAttackController, host::Component)
  public:
    // Authored.
    host::Ref<PlayerController> player;
    host::Ref<IdleFramework::UpgradeController> delayUpgrade;

    // Negative: not yet known, which stops the controller.
    float timeout = -1.f;
    float time = 0.f;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Not paused and the cooldown known: then adds the frame's time and returns true.
    bool Tick();

  private:
    void UpdateTimeout();
    void Player_OnAttack(host::Object* sender, const host::EventArgs& args);
    void DelayModifier_OnInvalidate(host::Object* sender, const host::EventArgs& args);
};
