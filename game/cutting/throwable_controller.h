#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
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

    // Kept for reuse by the cutting manager's pool: removal parks it there instead.
    bool Pooled() const { return pooled; }
    void SetPooled() { pooled = true; }
    // A parked throwable may go out again once every piece of its cut is home.
    bool ReadyForReuse() const { return piecesOut == 0; }
    // While parked: as a new one from the template would be (pieces under `split`, no body,
    // the effect stopped, a new log id).
    void PrepareForReuse();
    // Gone from play: removed, or parked when pooled (both at the end of the frame).
    void Retire();
    // Said by the pool once it is parked: it leaves play as a removed one does.
    void OnParked();
    // A piece's time is up: back under `split` at the end of the frame when pooled, else
    // removed.
    void ReturnPiece(host::Transform& piece);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;

  private:
    struct PieceHome {
        host::Ref<host::Transform> piece;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };

    void Unregister();
    void NewLogId();
    void HomePiece(host::Transform& piece);

    bool cut = false;
    bool cuttable = false;
    int64_t logId = 0;
    bool pooled = false;
    // Between its spawn and its removal or parking: `throwable_removed` is said once.
    bool inPlay = true;
    // Counts the lives of a pooled throwable, so that a call left from an earlier one is void.
    uint32_t life = 0;
    int piecesOut = 0;
    std::vector<PieceHome> pieceHomes;
};
