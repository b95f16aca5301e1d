#pragma once

#include <cstdint>
#include <vector>

#include "host/core/event.h"
#include "host/core/singleton.h"
#include "host/states/state_machine.h"
#include "save/saved_entity_listener.h"

namespace EntitySaveSystem {
class SaveManager;
}
namespace IdleFramework {
class UpgradeController;
}
namespace host {
class Image;
}
class GameSettings;
class PlayerController;
class ThrowerController;
struct ThrowableEventArgs;

enum class GameMode : std::int32_t { Normal = 0, Fever = 1 };

// The director of play: switches the modes, runs the fever counter and timer, decides which
// throwers are unlocked and switches them on and off, pays a coin for every cut and holds the
// pause flag that the popups set.
class GameManager : public host::SceneSingleton<GameManager>,
                    public EntitySaveSystem::ISavedEntityListener {
    HOST_TYPE(GameManager, host::SceneSingleton<GameManager>)
  public:
    // Authored.
    host::Ref<EntitySaveSystem::SaveManager> saveManager;
    host::Ref<PlayerController> player;
    host::Ref<host::Image> feverFillImage;
    std::vector<host::Ref<ThrowerController>> throwers;  // in unlock order
    host::Ref<IdleFramework::UpgradeController> throwersUpgrade;
    host::Ref<IdleFramework::UpgradeController> moneyUpgrade;
    host::Ref<IdleFramework::UpgradeController> feverModeDurationUpgrade;

    // Run time.
    host::Ref<host::StateMachine> stateMachine;
    GameMode currentMode = GameMode::Normal;
    int feverCounter = 0;
    float feverTimeout = 0.f;
    float feverTime = 0.f;
    bool throwersActive = false;

    PlayerController* Player() const;
    bool Paused() const { return paused; }
    void ToggleGamePaused(bool pausedNow);

    void ShowNormalMode();
    void ShowFeverMode();
    void AddToFeverMode() { ++feverCounter; }
    void ToggleThrowers(bool active);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // The game manager stores nothing: counter, mode and timer start afresh every run.
    void SaveState(EntitySaveSystem::SavedEntityData&) override {}
    void LoadSavedState(EntitySaveSystem::SavedEntityData&) override {}

  private:
    static GameSettings* Settings();
    template <class T>
    void ChangeState() {
        stateMachine->ChangeState<T>();
    }
    void UpdateThrowers();
    void UpdateFeverModeDuration();
    void SetFeverFill(float amount);

    void ThrowersUpgrade_OnInvalidate(host::Object* sender, const host::EventArgs& args);
    void FeverModeUpgrade_OnInvalidate(host::Object* sender, const host::EventArgs& args);
    void CuttingManager_OnCut(host::Object* sender, const ThrowableEventArgs& args);

    bool paused = false;
};
