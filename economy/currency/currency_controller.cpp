/*
 * Holds one currency's amount and passes changes on. AddAmount and TryRemoveAmount both go through
 * SetAmount, where a changed value runs Validate before the save is marked dirty. Loading writes
 * the field directly and then validates, so that views follow without a call to SetAmount.
 */
#include "economy/currency/currency_controller.h"

#include <algorithm>

#include "economy/currency/currency_data.h"
#include "save/save_manager.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(CurrencyController, "CurrencyController", [](auto& t) {
    t.Field("currencyData", &CurrencyController::currencyData);
    t.Field("amount", &CurrencyController::amount);
})

namespace {
const std::string kNoText;
}  // namespace

const std::string& CurrencyController::Title() const {
    return currencyData ? currencyData->Title() : kNoText;
}

const std::string& CurrencyController::Icon() const {
    return currencyData ? currencyData->Icon() : kNoText;
}

void CurrencyController::SetAmount(float value) {
    SetProperty(amount, value);
    EntitySaveSystem::SaveManager::SetDirty(this, false);
}

void CurrencyController::AddAmount(float value) {
    SetAmount(amount + value);
}

bool CurrencyController::TryRemoveAmount(float value) {
    // Written so that a NaN request is refused rather than wiping the money.
    if (!(value <= amount)) return false;
    // Holding 10 and asked for 4, this leaves 6. Infinity less infinity is NaN, which max turns
    // into 0 in this argument order.
    SetAmount(std::max(0.f, amount - value));
    return true;
}

void CurrencyController::OnCreate() {
    IdleEntityController::OnCreate();
    EntitySaveSystem::SaveManager::AddListener(this);
    if (amount == -1.f) amount = 0.f;
}

void CurrencyController::Validate() {
    // The asset comes first, so that OnInvalidate handlers reading it find the new amount.
    if (IdleFramework::CurrencyData* data = currencyData.Get()) data->Validate(*this);
    IdleEntityController::Validate();
}

void CurrencyController::SaveState(EntitySaveSystem::SavedEntityData& saveData) {
    saveData.SetValue<float>(AmountKey(), amount);
}

void CurrencyController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) {
    amount = saveData.GetValue<float>(AmountKey(), amount);
    SetDirty();
}

}  // namespace IdleFramework
