/*
 * Turns three calls from the clips into events raised with this component as sender.
 * ThrowerController listens to them and keeps the state of the throw; none is kept here.
 */
#pragma once

#include "host/anim/animator.h"
#include "host/core/component.h"
#include "host/core/event.h"

// Relays the thrower clips' animation events.
class ThrowerAnimationController : public host::Component {
    HOST_TYPE(ThrowerAnimationController, host::Component)
  public:
    static constexpr const char* THROW_TRIGGER = "Throw";

    // Authored.
    host::Ref<host::Animator> animator;

    host::Event<> OnIdle;
    host::Event<> OnSpawnProjectile;
    host::Event<> OnThrowProjectile;

    // Animation events.
    void SpawnProjectile() { OnSpawnProjectile.Raise(this); }
    void ThrowProjectile() { OnThrowProjectile.Raise(this); }
    void Idle() { OnIdle.Raise(this); }
};
