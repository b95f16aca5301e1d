#pragma once

#include "host/core/data_asset.h"

namespace IdleFramework {

class UpgradeController;

// A price curve kept as a data asset; when an upgrade has one, it replaces the upgrade's own
// formula.
class AbstractUpgradeModel : public host::DataAsset {
    HOST_TYPE(AbstractUpgradeModel, host::DataAsset)
  public:
    virtual float GetPriceAtLevel(const UpgradeController& upgrade, int level) const = 0;
};

}  // namespace IdleFramework
