/*
 * Exposes the tuning values to the asset loader by field name and hands out one shared instance,
 * loaded on first use.
 */
#include "game/settings/game_settings.h"

#include "game/cutting/throwable_controller.h"
#include "host/core/resources.h"
#include "host/core/singleton.h"

HOST_DEFINE_TYPE(GameSettings, "GameSettings", [](auto& t) {
    t.Field("throwables", &GameSettings::throwables);
    t.Field("cutForce", &GameSettings::cutForce);
    t.Field("cutUpForce", &GameSettings::cutUpForce);
    t.Field("cutVelocityDamp", &GameSettings::cutVelocityDamp);
    t.Field("targetingMinDistance", &GameSettings::targetingMinDistance);
    t.Field("targetingMaxDistance", &GameSettings::targetingMaxDistance);
    t.Field("feverModeCount", &GameSettings::feverModeCount);
})

GameSettings* GameSettings::Instance() {
    // Held per engine run, so that readers every frame skip the look-up by name.
    host::Ref<GameSettings>& instance = host::detail::PerRun<host::Ref<GameSettings>>();
    // Loads only while the held reference is empty, so a failed load is tried again on the next
    // call and callers can get nullptr until one succeeds.
    if (!instance) instance = host::Resources::Load<GameSettings>(ASSET_NAME);
    return instance.Get();
}
