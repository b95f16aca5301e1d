/*
 * Takes a throwable from registration through the throw to a cut or a timeout, and then retires
 * it. A pooled one is parked and prepared for another throw, while its cut pieces come back one by
 * one to the split container; one that is not pooled is removed, pieces included. The life counter
 * ties the retiring timer to a single throw, and the places recorded at creation let the pieces be
 * put back as they were authored.
 */
#include "game/cutting/throwable_controller.h"

#include <algorithm>

#include "feedback/animation_manager.h"
#include "game/cutting/cutting_manager.h"
#include "game/cutting/timed_removal.h"
#include "game/settings/game_settings.h"
#include "host/core/engine.h"
#include "host/core/object_extensions.h"
#include "host/core/singleton.h"
#include "host/physics/rigid_body.h"
#include "host/platform/event_log.h"
#include "host/tween/tween_engine.h"

HOST_DEFINE_TYPE(ThrowableController, "ThrowableController", [](auto& t) {
    t.Field("full", &ThrowableController::full);
    t.Field("split", &ThrowableController::split);
    t.Field("cutFx", &ThrowableController::cutFx);
})

namespace {
struct ThrowableCount {
    int64_t made = 0;
};
}  // namespace

void ThrowableController::OnCreate() {
    Component::OnCreate();
    NewLogId();
    host::ObjectExtensions::ToggleActive(*full, true);
    host::ObjectExtensions::ToggleActive(*split, false);
    if (AnimationManager* animation = AnimationManager::Instance()) animation->InitFx(cutFx);
    // Recorded while the pieces still sit in the container: Cut moves them out, and both HomePiece
    // and PrepareForReuse rely on this list to restore them.
    for (size_t i = 0; i < split->ChildCount(); ++i) {
        host::Transform& piece = split->Child(i);
        pieceHomes.push_back(
            {&piece, piece.LocalPosition(), piece.LocalRotation(), piece.LocalScale()});
    }
}

// Called at creation and again for each reuse, so the log tells two throws of the same object
// apart. The count goes up before it is read, which makes 1 the first id.
void ThrowableController::NewLogId() {
    logId = ++host::detail::PerRun<ThrowableCount>().made;
}

void ThrowableController::PrepareForReuse() {
    ++life;
    NewLogId();
    cut = false;
    cuttable = false;
    inPlay = true;
    targeting = nullptr;
    // Stays off until ThrowAt switches it on; meanwhile Cut refuses the throwable.
    if (host::RigidBody* body = Get<host::RigidBody>()) body->SetEnabled(false);
    // In their authored order, so that a cut moves them out as it did the first time.
    for (size_t i = 0; i < pieceHomes.size(); ++i) {
        if (pieceHomes[i].piece) pieceHomes[i].piece->SetSiblingIndex(i);
    }
    host::ObjectExtensions::ToggleActive(*full, true);
    host::ObjectExtensions::ToggleActive(*split, false);
    // Effects draw their seeds as new ones do, so a run plays the same with or without reuse.
    if (cutFx) cutFx->Reset();
    if (AnimationManager* animation = AnimationManager::Instance()) animation->InitFx(cutFx);
}

void ThrowableController::OnEnable() {
    Component::OnEnable();
    CuttingManager::Instance()->AddThrowable(*this);
}

void ThrowableController::OnDisable() {
    Component::OnDisable();
    Unregister();
}

void ThrowableController::OnRemove() {
    Component::OnRemove();
    Unregister();
    // A parked one said it already.
    if (inPlay) host::EmitEvent("throwable_removed", {{"throwable", logId}});
    inPlay = false;
}

void ThrowableController::OnParked() {
    inPlay = false;
    host::EmitEvent("throwable_removed", {{"throwable", logId}});
}

void ThrowableController::Retire() {
    // Taken off the list right away, because parking waits for the end of the frame and a cut
    // could still reach it until then.
    if (CuttingManager* manager = CuttingManager::Instance()) manager->RemoveThrowable(*this);
    if (!pooled) {
        host::Engine::Current().Remove(Owner());
        return;
    }
    // Outdates a timer still pending from this throw, so it cannot retire the throwable again.
    ++life;
    if (CuttingManager* manager = CuttingManager::Instance()) {
        manager->ParkThrowable(*this);
    } else {
        host::Engine::Current().Remove(Owner());
    }
}

void ThrowableController::ReturnPiece(host::Transform& piece) {
    if (!pooled) {
        host::Engine::Current().Remove(piece.Owner());
        return;
    }
    // Both are captured as references, since either may be gone by the end of the frame. A piece
    // whose throwable or container no longer exists has nowhere to return to and is removed.
    host::Engine::Current().AtEndOfFrame(
        [self = host::Ref<ThrowableController>(this), ref = host::Ref<host::Transform>(&piece)] {
            if (!ref) return;
            if (!self || !self->split) {
                host::Engine::Current().RemoveNow(ref->Owner());
                return;
            }
            self->HomePiece(*ref);
        });
}

void ThrowableController::HomePiece(host::Transform& piece) {
    const auto home = std::find_if(pieceHomes.begin(), pieceHomes.end(),
                                   [&](const PieceHome& h) { return h.piece == &piece; });
    // A piece that was not recorded at creation has no home, so it is removed instead.
    if (home == pieceHomes.end()) {
        host::Engine::Current().RemoveNow(piece.Owner());
        return;
    }
    // Out of play first, as a removal would take it (colliders, then its body), then quiet
    // while hidden.
    piece.SetParent(split.Get(), false);
    // Set after the reparenting, because the recorded values are relative to the split container.
    piece.SetLocalPosition(home->position);
    piece.SetLocalRotation(home->rotation);
    piece.SetLocalScale(home->scale);
    if (host::RigidBody* body = piece.Get<host::RigidBody>()) body->SetEnabled(false);
    // The timer is kept but switched off, so it does not run on a piece that is already home; the
    // next cut enables it with a fresh lifetime.
    if (TimedRemoval* removal = piece.Get<TimedRemoval>()) removal->SetEnabled(false);
    // Takes back the count that Cut added when it sent this piece out.
    --piecesOut;
}

void ThrowableController::Unregister() {
    // At teardown the cutting manager may already be gone.
    if (CuttingManager* manager = CuttingManager::Instance()) manager->RemoveThrowable(*this);
}

void ThrowableController::ThrowAt(const glm::vec3& position, float force) {
    host::Engine& engine = host::Engine::Current();
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 offset = position - from;
    // From (0, 1, 0) to (0, 1, 5) the offset is (0, 0, 5) and the direction (0, 0, 1), so a force
    // of 10 gives the impulse (0, 0, 10). A target at the throwable's own position has no
    // direction, and normalising a zero offset would divide by zero, so the impulse is zero then.
    const glm::vec3 direction = glm::length(offset) > 0.f ? glm::normalize(offset) : glm::vec3(0.f);
    // A pooled throwable keeps its body between throws, out of the world while parked.
    host::RigidBody* kept = Get<host::RigidBody>();
    if (kept) kept->SetEnabled(true);
    host::RigidBody& body = kept ? *kept : Add<host::RigidBody>();
    body.AddForce(direction * force, host::ForceMode::Impulse);
    body.AddTorque(engine.Rand().InsideUnitSphere() * force, host::ForceMode::Impulse);
    host::EmitEvent("throw", {{"throwable", logId}});
    host::Tweens()
        .DelayedCall(REMOVE_AFTER_THROW,
                     [self = host::Ref<ThrowableController>(this), throwLife = life] {
                         // Thrown at life 4, a throwable that was retired and reused since is at
                         // life 6, so this timer does nothing to the new throw.
                         if (self && self->life == throwLife) self->Retire();
                     })
        .SetIgnoreEngineTimeScale();
}

// Swaps the whole object for its pieces, each of which takes over the damped velocity and is
// pushed away from the centre. The throwable stays registered here; CutAll drops it from the list
// afterwards.
void ThrowableController::Cut() {
    // Only a thrown one: a held one has no body, or a parked one's switched off.
    host::RigidBody* body = Get<host::RigidBody>();
    if (!body || !body->Enabled() || cut) return;
    cut = true;
    const GameSettings& settings = *GameSettings::Instance();
    const glm::vec3 centre = GetTransform().Position();
    // With a damp of 0.5, a velocity of (0, 2, 8) becomes (0, 1, 4) for each piece.
    const glm::vec3 velocity = body->Velocity() * settings.cutVelocityDamp;
    // Moving a piece out makes the next one child 0, so the loop ends once the container is empty.
    // An index counting up would skip pieces: of four it would take only the first and the third.
    while (split->ChildCount() > 0) {
        host::Transform& piece = split->Child(0);
        // Out of the hidden container, so it shows where it was.
        piece.SetParent(nullptr, true);
        host::RigidBody* keptBody = piece.Get<host::RigidBody>();
        if (keptBody) keptBody->SetEnabled(true);
        host::RigidBody& pieceBody = keptBody ? *keptBody : piece.Add<host::RigidBody>();
        pieceBody.SetVelocity(velocity);
        pieceBody.AddExplosionForce(settings.cutForce, centre, CUT_RADIUS, settings.cutUpForce,
                                    host::ForceMode::Force);
        TimedRemoval* removal = piece.Get<TimedRemoval>();
        if (removal) removal->SetEnabled(true);
        if (!removal) removal = &piece.Add<TimedRemoval>();
        removal->seconds = PIECE_LIFETIME;
        // Only a pooled throwable wants its pieces back; piecesOut counts those still away.
        if (pooled) {
            removal->returnTo = this;
            ++piecesOut;
        }
    }
    if (cutFx) {
        if (AnimationManager* animation = AnimationManager::Instance()) animation->PlayFx(*cutFx);
    }
    // The cut flag is already set at this point, so the zone exit caused by hiding the collider is
    // not logged as one.
    host::ObjectExtensions::ToggleActive(*full, false);
}
