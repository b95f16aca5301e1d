#pragma once

#include "game/player/attack_type.h"
#include "host/anim/animator.h"
#include "host/anim/particle_effect.h"
#include "host/core/component.h"
#include "host/core/event.h"

// The character's animation: relays the attack clips' events and plays the slash and
// ninja-sense effects.
class PlayerAnimationController : public host::Component {
    HOST_TYPE(PlayerAnimationController, host::Component)
  public:
    // Authored; any effect may be absent.
    host::Ref<host::Animator> animator;
    host::Ref<host::ParticleEffect> attackUpFx;
    host::Ref<host::ParticleEffect> attackDownFx;
    host::Ref<host::ParticleEffect> attackMiddleFx;
    host::Ref<host::ParticleEffect> attackSpinFx;
    host::Ref<host::ParticleEffect> ninjaSenseFx;

    host::Event<> OnAttackHit;
    host::Event<> OnAttackReady;

    void OnCreate() override;

    // Animation events.
    void AttackHit();
    void AttackReady() { OnAttackReady.Raise(this); }
    void AttackFx(AttackType attackType);

    void PlayNinjaSense();
    void StopNinjaSense();
    bool NinjaSense() const { return ninjaSense; }

  private:
    bool ninjaSense = false;
};
