#pragma once

#include <vector>

#include "host/core/data_asset.h"
#include "host/core/template.h"

class ThrowableController;

// Game-wide tuning, one data asset loaded by the name "GameSettings".
class GameSettings : public host::DataAsset {
    HOST_TYPE(GameSettings, host::DataAsset)
  public:
    static constexpr const char* ASSET_NAME = "GameSettings";

    // What throwers and fever taps throw, each with equal chance.
    std::vector<host::Template<ThrowableController>> throwables;
    float cutForce = 300.f;
    float cutUpForce = 0.6f;
    float cutVelocityDamp = 0.2f;
    float targetingMinDistance = 2.f;
    float targetingMaxDistance = 6.f;
    int feverModeCount = 10;

    // The loaded asset; nullptr while there is none (the next read looks again).
    static GameSettings* Instance();
};
