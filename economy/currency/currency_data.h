#pragma once

#include "economy/core/base_data.h"
#include "host/core/ref.h"

namespace IdleFramework {

class CurrencyController;

// A currency's title and icon, and its amount as of the controller's last Validate, for the
// money views.
class CurrencyData : public BaseData<CurrencyController> {
    HOST_TYPE(CurrencyData, BaseData<CurrencyController>)
  public:
    float amount = 0.f;
    host::Ref<CurrencyController> controller;

    float Amount() const { return amount; }
    // The controller that owns this asset, looked up through the idle manager once.
    CurrencyController* Currency();

    void Validate(CurrencyController& currency) override;

  protected:
    using BaseData::Validate;
};

}  // namespace IdleFramework
