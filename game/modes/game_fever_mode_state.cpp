/*
 * Runs fever mode: entering turns on the auto attack, camera and light, then plays three messages
 * in a chain whose last step opens the throwers and tap throwing. From then on a tap on the field
 * spawns a random throwable under the pointer and throws it at the character. Leaving reverses the
 * switches. The game manager decides when to leave, by a timer that advances only while the
 * throwers are on.
 */
#include "game/modes/game_fever_mode_state.h"

#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/game_manager.h"
#include "game/input/play_field_input.h"
#include "game/modes/lights_manager.h"
#include "game/modes/mode_messages.h"
#include "game/player/player_auto_attack_controller.h"
#include "game/player/player_controller.h"
#include "game/settings/game_settings.h"
#include "host/core/engine.h"
#include "host/core/object_extensions.h"
#include "host/platform/analytics.h"
#include "host/platform/event_log.h"
#include "host/view/camera.h"

HOST_DEFINE_TYPE(GameFeverModeState, "GameFeverModeState", [](auto& t) {
    t.Field("camera", &GameFeverModeState::camera);
    t.Field("light", &GameFeverModeState::light);
})

namespace {
// Callers use the result unchecked, so the player must be set and carry this component.
PlayerAutoAttackController* AutoAttack(GameManager* manager) {
    return manager->Player()->Get<PlayerAutoAttackController>();
}
}  // namespace

void GameFeverModeState::OnCreate() {
    GameBaseState::OnCreate();
    // Puts the mode in its switched-off condition, so its camera and auto attack do not show
    // before the first entry.
    AutoAttack(manager())->SetFeverMode(false);
    host::ObjectExtensions::ToggleActive(*camera, false);
}

void GameFeverModeState::EnterState() {
    GameBaseState::EnterState();
    host::EmitEvent("mode_enter", {{"mode", "fever"}});
    AutoAttack(manager())->SetFeverMode(true);
    host::ObjectExtensions::ToggleActive(*camera, true);
    LightsManager::Instance()->TransitionMainLight(light->Rotation());
    // The chain outlives this call, so it holds a handle that can be tested instead of a bare
    // this.
    host::Ref<GameFeverModeState> self(this);
    ModeMessages::Show(ModeMessages::FEVER_MODE)
        .Then([] { return ModeMessages::Show(ModeMessages::TAP_TO_THROW); })
        .Then([] { return ModeMessages::Show(ModeMessages::GO); })
        .Then([self] {
            // Switching the throwers on also lets the fever timer start, so it begins together
            // with tap throwing.
            if (GameManager* game = GameManager::Instance()) game->ToggleThrowers(true);
            if (self) self->active = true;
        });
    host::Analytics::GameStarted(LEVEL_NAME);
}

// Acts only on the frame of the press, so holding the pointer down throws one object, not a
// stream.
void GameFeverModeState::UpdateState() {
    GameBaseState::UpdateState();
    // The press is asked before the UI raycast: the same answer, without a raycast per frame.
    if (manager()->Paused() || !active || !PlayFieldInput::PointerPressedThisFrame() ||
        PlayFieldInput::PointerOverGui())
        return;
    Spawn();
}

void GameFeverModeState::ExitState() {
    GameBaseState::ExitState();
    AutoAttack(manager())->SetFeverMode(false);
    host::ObjectExtensions::ToggleActive(*camera, false);
    manager()->ToggleThrowers(false);
    // Makes the next entry wait for its messages again before taps can throw.
    active = false;
    host::Analytics::GameFinished(0);
    host::EmitEvent("mode_exit", {{"mode", "fever"}});
}

void GameFeverModeState::Spawn() {
    GameSettings* settings = GameSettings::Instance();
    const int index =
        host::Engine::Current().Rand().Range(0, static_cast<int>(settings->throwables.size()));
    // Free (no parent): its enable step registers it; only normal mode gives reticles.
    ThrowableController* throwable =
        CuttingManager::SpawnThrowable(settings->throwables[static_cast<size_t>(index)]);
    const glm::vec2 pointer = PlayFieldInput::PointerPosition();
    throwable->GetTransform().SetPosition(
        host::Camera::Main()->ScreenToWorldPoint({pointer.x, pointer.y, 1.f}));
    // Aims above the origin: a character at (3, 0, 5) is aimed at (3, 2, 5).
    const glm::vec3 aim =
        manager()->Player()->GetTransform().Position() + glm::vec3(0.f, AIM_HEIGHT, 0.f);
    // Logged ahead of the throw, so the spawn entry precedes whatever the throw leads to.
    host::EmitEvent("spawn", {{"throwable", throwable->LogId()}});
    throwable->ThrowAt(aim, THROW_FORCE);
}
