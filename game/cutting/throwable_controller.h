#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "host/anim/particle_effect.h"
#include "host/core/component.h"
#include "host/core/transform.h"

class TargetingController;

// An object thrown at the character. Registered with the cutting manager while enabled; gets
// a rigid body only when thrown, so one held in a hand follows the hand.
class ThrowableController : public host::Component {
    HOST_TYPE(ThrowableController, host::Component)
  public:
    static constexpr float REMOVE_AFTER_THROW = 3.f;  // tween seconds
    static constexpr float PIECE_LIFETIME = 2.f;      // game seconds
    static constexpr float CUT_RADIUS = 10.f;

    // Authored.
    host::Ref<host::Transform> full;
    host::Ref<host::Transform> split;  // hidden container of the pieces
    host::Ref<host::ParticleEffect> cutFx;
    // Set by the cutting manager.
    host::Ref<TargetingController> targeting;

    bool IsCut() const { return cut; }
    bool IsCuttable() const { return cuttable; }
    void SetIsCuttable(bool value) { cuttable = value; }
    // Unique in the run: names the throwable in the event log.
    int64_t LogId() const { return logId; }

    void ThrowAt(const glm::vec3& position, float force);
    void Cut();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;

  private:
    void Unregister();

    bool cut = false;
    bool cuttable = false;
    int64_t logId = 0;
};
