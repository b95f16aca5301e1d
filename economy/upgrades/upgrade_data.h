#pragma once

#include "economy/core/base_data.h"

namespace IdleFramework {

class UpgradeController;

// Mirrors an upgrade's levels and prices; its title and icon are the upgrade's.
class UpgradeData : public BaseData<UpgradeController> {
    HOST_TYPE(UpgradeData, BaseData<UpgradeController>)
  public:
    int currentLevel = 0;
    int currentRelativeLevel = 0;
    float currentBasePrice = 0.f;
    float currentPrice = 0.f;

    int CurrentLevel() const { return currentLevel; }
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    float CurrentBasePrice() const { return currentBasePrice; }
    float CurrentPrice() const { return currentPrice; }

    void Validate(UpgradeController& controller) override;

  protected:
    using BaseData::Validate;
};

}  // namespace IdleFramework
