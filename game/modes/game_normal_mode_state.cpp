/*
 * Runs normal mode as a matched pair of entry and exit: tap attack, camera and two cutting manager
 * subscriptions go on together and come off together. While subscribed, it turns each cut into a
 * step of the fever counter and asks for a reticle for each added throwable. The throwers stay off
 * until the opening messages have played. The game manager reads the counter in its own update and
 * makes the switch to fever.
 */
#include "game/modes/game_normal_mode_state.h"

#include "game/cutting/cutting_manager.h"
#include "game/game_manager.h"
#include "game/modes/lights_manager.h"
#include "game/modes/mode_messages.h"
#include "game/player/player_controller.h"
#include "game/player/player_tap_to_attack_controller.h"
#include "host/core/object_extensions.h"
#include "host/platform/analytics.h"
#include "host/platform/event_log.h"

HOST_DEFINE_TYPE(GameNormalModeState, "GameNormalModeState", [](auto& t) {
    t.Field("camera", &GameNormalModeState::camera);
    t.Field("light", &GameNormalModeState::light);
})

namespace {
// Callers use the result unchecked, so the player must be set and carry this component.
PlayerTapToAttackController* TapController(GameManager* manager) {
    return manager->Player()->Get<PlayerTapToAttackController>();
}
}  // namespace

void GameNormalModeState::OnCreate() {
    GameBaseState::OnCreate();
    // Starts switched off, so taps do not attack until the mode is entered.
    TapController(manager())->SetEnabled(false);
    host::ObjectExtensions::ToggleActive(*camera, false);
}

void GameNormalModeState::EnterState() {
    GameBaseState::EnterState();
    host::EmitEvent("mode_enter", {{"mode", "normal"}});
    TapController(manager())->SetEnabled(true);
    host::ObjectExtensions::ToggleActive(*camera, true);
    CuttingManager* cutting = CuttingManager::Instance();
    cutting->OnCut.Add(this, &GameNormalModeState::CuttingManager_OnCut);
    cutting->OnAddThrowable.Add(this, &GameNormalModeState::CuttingManager_OnAddThrowable);
    LightsManager::Instance()->TransitionMainLight(light->Rotation());
    // The continuations run even if the mode was left meanwhile: the messages are queued.
    ModeMessages::Show(ModeMessages::TAP_TO_SLICE)
        .Then([] { return ModeMessages::Show(ModeMessages::GO); })
        .Then([] {
            // The instance is looked up again when the messages end, as the scene may have gone by
            // then.
            if (GameManager* game = GameManager::Instance()) game->ToggleThrowers(true);
        });
    host::Analytics::GameStarted(LEVEL_NAME);
}

void GameNormalModeState::ExitState() {
    GameBaseState::ExitState();
    TapController(manager())->SetEnabled(false);
    host::ObjectExtensions::ToggleActive(*camera, false);
    CuttingManager* cutting = CuttingManager::Instance();
    // Each Add made on entry needs its Remove here; a handler left behind would go on counting
    // cuts and giving out reticles during fever.
    cutting->OnCut.Remove(this, &GameNormalModeState::CuttingManager_OnCut);
    cutting->OnAddThrowable.Remove(this, &GameNormalModeState::CuttingManager_OnAddThrowable);
    manager()->ToggleThrowers(false);
    host::Analytics::GameFinished(0);
    host::EmitEvent("mode_exit", {{"mode", "normal"}});
}

void GameNormalModeState::CuttingManager_OnCut(host::Object*, const ThrowableEventArgs&) {
    // Only raises the counter; the mode changes later, in the game manager's update, not in the
    // middle of the cut event.
    manager()->AddToFeverMode();
}

void GameNormalModeState::CuttingManager_OnAddThrowable(host::Object*,
                                                        const ThrowableEventArgs& args) {
    CuttingManager::Instance()->AddTargeting(*args.throwable);
}
