/*
 * Computes a product's price from its own or a base product's price, then from its modifiers.
 * Validate stores the price before and after the modifiers, and the getters return those stored
 * results. OnInvalidate subscriptions keep them current: a change in the base product marks this
 * one dirty, while a change in a modifier recomputes the price at once. The modifier list and the
 * subscriptions have to change together.
 */
#include "economy/products/product_controller.h"

#include <algorithm>

#include "economy/currency/currency_controller.h"
#include "economy/manager/idle_manager.h"
#include "economy/modifiers/modifier_controller.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(ProductController, "ProductController", [](auto& t) {
    t.Field("currency", &ProductController::currency);
    t.Field("baseProduct", &ProductController::baseProduct);
    t.Field("baseProductPriceMethod", &ProductController::baseProductPriceMethod);
    t.Field("baseProductIncreaseMethod", &ProductController::baseProductIncreaseMethod);
    t.Field("baseProductIncrease", &ProductController::baseProductIncrease);
    t.Field("basePrice", &ProductController::basePrice);
    t.Field("priceModifiers", &ProductController::priceModifiers);
    t.Field("xp", &ProductController::xp);
})

CurrencyController* ProductController::Currency() const {
    if (currency) return currency.Get();
    // The result is null when the product has no currency and there is no manager, so callers have
    // to check it.
    const IdleManager* manager = IdleManager::Instance();
    return manager ? manager->MainCurrency() : nullptr;
}

void ProductController::AddPriceModifier(ModifierController& modifier) {
    priceModifiers.emplace_back(&modifier);
    modifier.OnInvalidate.Add(this, &ProductController::PriceModifier_OnInvalidate);
}

void ProductController::RemovePriceModifier(ModifierController& modifier) {
    // A modifier that is not in the list leaves both the list and the subscriptions untouched.
    const auto it = std::find(priceModifiers.begin(), priceModifiers.end(), &modifier);
    if (it == priceModifiers.end()) return;
    priceModifiers.erase(it);
    modifier.OnInvalidate.Remove(this, &ProductController::PriceModifier_OnInvalidate);
}

void ProductController::ClearPriceModifiers() {
    // Unsubscribing comes before the clear, because the list is the record of which modifiers hold
    // a subscription. References that have become empty are skipped.
    for (const auto& modifier : priceModifiers) {
        if (modifier)
            modifier->OnInvalidate.Remove(this, &ProductController::PriceModifier_OnInvalidate);
    }
    priceModifiers.clear();
}

void ProductController::OnCreate() {
    IdleEntityController::OnCreate();
    if (baseProduct)
        baseProduct->OnInvalidate.Add(this, &ProductController::BaseProduct_OnInvalidate);
    // Covers the modifiers authored in the list; AddPriceModifier subscribes the one it is given
    // itself.
    for (const auto& modifier : priceModifiers) {
        if (modifier)
            modifier->OnInvalidate.Add(this, &ProductController::PriceModifier_OnInvalidate);
    }
}

void ProductController::Validate() {
    float price = basePrice;
    if (const ProductController* base = baseProduct.Get()) {
        switch (baseProductPriceMethod) {
            case BaseProductMethod::CurrentPrice:
                price = base->CurrentPrice();
                break;
            case BaseProductMethod::BasePrice:
                // Its authored starting value: the base product's modifiers do not carry over.
                price = base->BasePrice();
                break;
        }
        // Percent takes the increase as the whole factor: a base price of 100 with 1.5 gives 150,
        // while Value with 20 gives 120.
        switch (baseProductIncreaseMethod) {
            case ::IncreaseMethod::Value:
                price += baseProductIncrease;
                break;
            case ::IncreaseMethod::Percent:
                price *= baseProductIncrease;
                break;
        }
    }
    currentBasePrice = price;
    // Order matters: from 150, adding 10 and then multiplying by 2 gives 320, but multiplying
    // first gives 310.
    for (const auto& modifier : priceModifiers) {
        if (modifier) price = modifier->Apply(price);
    }
    currentPrice = price;
    IdleEntityController::Validate();
}

void ProductController::BaseProduct_OnInvalidate(host::Object*, const host::EventArgs&) {
    SetDirty();
}

void ProductController::PriceModifier_OnInvalidate(host::Object*, const host::EventArgs&) {
    // Recomputes right away instead of marking dirty, so CurrentPrice already reflects the
    // modifier when this handler returns.
    Validate();
}

}  // namespace IdleFramework
