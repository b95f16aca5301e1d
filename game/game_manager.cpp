/*
 * Drives play from update to update: in normal mode it compares the cut counter with the
 * configured goal, in fever it advances the timer, and either one can switch the state machine.
 * The mode states call back to switch the throwers and to raise the counter. Upgrade values come
 * in through handlers subscribed in OnCreate, before OnStart loads the save, so an invalidation
 * raised by the load is caught. The states set throwersActive, the fever timer waits on it, and
 * unlocking applies it again.
 */
#include "game/game_manager.h"

#include <cmath>

#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "feedback/haptics_manager.h"
#include "game/coins/coin_generator.h"
#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/modes/game_fever_mode_state.h"
#include "game/modes/game_normal_mode_state.h"
#include "game/player/player_controller.h"
#include "game/settings/game_settings.h"
#include "game/throwers/thrower_controller.h"
#include "game/timer.h"
#include "host/core/engine.h"
#include "host/core/time.h"
#include "host/platform/event_log.h"
#include "host/ui/image.h"
#include "save/save_manager.h"

HOST_DEFINE_TYPE(GameManager, "GameManager", [](auto& t) {
    t.Field("saveManager", &GameManager::saveManager);
    t.Field("player", &GameManager::player);
    t.Field("feverFillImage", &GameManager::feverFillImage);
    t.Field("throwers", &GameManager::throwers);
    t.Field("throwersUpgrade", &GameManager::throwersUpgrade);
    t.Field("moneyUpgrade", &GameManager::moneyUpgrade);
    t.Field("feverModeDurationUpgrade", &GameManager::feverModeDurationUpgrade);
    t.Method("ToggleGamePaused", &GameManager::ToggleGamePaused);
})

PlayerController* GameManager::Player() const {
    return player.Get();
}

GameSettings* GameManager::Settings() {
    return GameSettings::Instance();
}

void GameManager::ToggleGamePaused(bool pausedNow) {
    // A repeated value stops here, so the event is logged only when the flag changes.
    if (paused == pausedNow) return;
    paused = pausedNow;
    host::EmitEvent("pause", {{"paused", paused}});
}

void GameManager::ShowNormalMode() {
    currentMode = GameMode::Normal;
    // Cleared here and not on entering fever, so the bar still shows full in the frame in which
    // fever starts.
    feverCounter = 0;
    ChangeState<GameNormalModeState>();
}

void GameManager::ShowFeverMode() {
    feverTime = 0.f;
    currentMode = GameMode::Fever;
    ChangeState<GameFeverModeState>();
}

void GameManager::ToggleThrowers(bool active) {
    // Kept apart from the throwers themselves, since the fever timer reads it and UpdateThrowers
    // applies it to them later.
    throwersActive = active;
    for (const auto& thrower : throwers) {
        if (thrower) thrower->SetActive(active);
    }
}

void GameManager::OnCreate() {
    SceneSingleton::OnCreate();
    HapticsManager::Instance()->Init();
    stateMachine = Get<host::StateMachine>();
    if (!stateMachine) stateMachine = &Add<host::StateMachine>();
    EntitySaveSystem::SaveManager::AddListener(this);
    throwersUpgrade->MainModifier()->OnInvalidate.Add(this,
                                                      &GameManager::ThrowersUpgrade_OnInvalidate);
    feverModeDurationUpgrade->MainModifier()->OnInvalidate.Add(
        this, &GameManager::FeverModeUpgrade_OnInvalidate);
    CuttingManager::Instance()->OnCut.Add(this, &GameManager::CuttingManager_OnCut);
}

void GameManager::OnStart() {
    SceneSingleton::OnStart();
    saveManager->LoadData();
    ShowNormalMode();
    // Play opens with the throwers off; the message chain started by normal mode switches them on.
    ToggleThrowers(false);
}

void GameManager::OnUpdate() {
    SceneSingleton::OnUpdate();
    // A pause holds both the fever timer and a mode change that is already due.
    if (paused) return;
    const int feverModeCount = Settings()->feverModeCount;
    if (currentMode == GameMode::Normal) {
        if (feverCounter >= feverModeCount) ShowFeverMode();
        // With a goal of 10, 4 cuts give 0.4 and the tenth gives 1.
        SetFeverFill(static_cast<float>(feverCounter) / static_cast<float>(feverModeCount));
    } else {
        // The timer waits for the throwers, so the opening messages do not use up fever time.
        if (throwersActive) {
            feverTime += host::Time::DeltaTime();
            if (TimerReached(feverTimeout, feverTime)) ShowNormalMode();
        }
        // The bar drains: 2.5 s into a 10 s fever leaves 0.75.
        SetFeverFill(1.f - feverTime / feverTimeout);
    }
}

void GameManager::SetFeverFill(float amount) {
    if (feverFillImage) feverFillImage->SetFillAmount(amount);
}

void GameManager::UpdateThrowers() {
    const float modifier = throwersUpgrade->MainModifier()->CurrentModifier();
    // Not a number or infinite unlocks none; a count past the list unlocks them all.
    size_t count = 0;
    // The upper bound is tested before the cast, because converting a float too large for size_t
    // is undefined. With five throwers, 2.9 is cut down to 2 and unlocks the first two.
    if (std::isfinite(modifier) && modifier > 0.f) {
        count = modifier >= static_cast<float>(throwers.size()) ? throwers.size()
                                                                : static_cast<size_t>(modifier);
    }
    // Goes through the whole list, so a lower count also locks throwers that were unlocked before.
    for (size_t i = 0; i < throwers.size(); ++i) {
        ThrowerController* thrower = throwers[i].Get();
        if (!thrower) continue;
        thrower->SetUnlocked(i < count);
        thrower->SetActive(throwersActive);
        thrower->ResetCooldown();
    }
}

void GameManager::UpdateFeverModeDuration() {
    // Applies to a running fever too, since the elapsed time is compared with this value on each
    // unpaused update.
    feverTimeout = feverModeDurationUpgrade->MainModifier()->CurrentModifier();
}

void GameManager::ThrowersUpgrade_OnInvalidate(host::Object*, const host::EventArgs&) {
    UpdateThrowers();
}

void GameManager::FeverModeUpgrade_OnInvalidate(host::Object*, const host::EventArgs&) {
    UpdateFeverModeDuration();
}

void GameManager::CuttingManager_OnCut(host::Object*, const ThrowableEventArgs& args) {
    // Read at the moment of the cut, so an upgrade raises later coins only. This handler stays
    // subscribed in both modes, unlike the one that counts cuts.
    const float value = moneyUpgrade->MainModifier()->CurrentModifier();
    CoinGenerator::Instance()->GenerateUiCollectible(args.throwable->GetTransform(), value);
}
