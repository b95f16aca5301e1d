#pragma once

#include <vector>

#include "economy/core/economy_enums.h"
#include "economy/core/idle_entity_controller.h"
#include "host/core/ref.h"

namespace IdleFramework {

class CurrencyController;
class ModifierController;

// Something sold through the idle manager: a price, from its own base price or a base
// product's, run through its price modifiers in list order, and experience per sale. Not
// saved: prices follow the authored values and the modifiers.
class ProductController : public IdleEntityController {
    HOST_TYPE(ProductController, IdleEntityController)
  public:
    // None: the main currency stands in.
    host::Ref<CurrencyController> currency;
    host::Ref<ProductController> baseProduct;
    BaseProductMethod baseProductPriceMethod = BaseProductMethod::BasePrice;
    ::IncreaseMethod baseProductIncreaseMethod = ::IncreaseMethod::Value;
    float baseProductIncrease = 0.f;
    float basePrice = 0.f;
    std::vector<host::Ref<ModifierController>> priceModifiers;
    float xp = 0.f;

    std::string_view EntityType() const override { return "Product"; }

    CurrencyController* Currency() const;
    float BasePrice() const { return basePrice; }
    float CurrentBasePrice() const { return currentBasePrice; }
    float CurrentPrice() const { return currentPrice; }
    float CurrentXp() const { return xp; }

    // These change the list and the subscriptions only; the price follows at the next
    // Validate.
    void AddPriceModifier(ModifierController& modifier);
    void RemovePriceModifier(ModifierController& modifier);
    void ClearPriceModifiers();

    void OnCreate() override;
    void Validate() override;

  private:
    void BaseProduct_OnInvalidate(host::Object* sender, const host::EventArgs& args);
    void PriceModifier_OnInvalidate(host::Object* sender, const host::EventArgs& args);

    float currentBasePrice = 0.f;
    float currentPrice = 0.f;
};

}  // namespace IdleFramework
