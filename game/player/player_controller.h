#pragma once

#include <vector>

#include "game/player/attack_type.h"
#include "host/core/component.h"
#include "host/core/event.h"

class PlayerAnimationController;

// The character in the middle: attacks with a random attack clip, one at a time; the clip's
// hit cuts everything cuttable and its end allows the next attack.
class PlayerController : public host::Component {
    HOST_TYPE(PlayerController, host::Component)
  public:
    // Authored.
    host::Ref<PlayerAnimationController> animation;

    host::Event<> OnAttack;

    bool Attacking() const { return attacking; }
    // Dropped while an attack is under way.
    void Attack();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void Animation_OnAttackHit(host::Object* sender, const host::EventArgs& args);
    void Animation_OnAttackReady(host::Object* sender, const host::EventArgs& args);

    std::vector<AttackType> attackTypes;
    bool attacking = false;
};
