/*
 * Mirrors a controller's amount into the shared asset. The controller passes itself to Validate,
 * which copies the amount and then calls the inherited overload without arguments to announce a
 * change.
 */
#include "economy/currency/currency_data.h"

#include "economy/currency/currency_controller.h"
#include "economy/manager/idle_manager.h"

namespace IdleFramework {

HOST_DEFINE_TYPE(CurrencyData, "CurrencyData", host::NoFields)

CurrencyController* CurrencyData::Currency() {
    if (!controller) {
        if (const IdleManager* manager = IdleManager::Instance())
            controller = manager->GetCurrency(this);
    }
    return controller.Get();
}

void CurrencyData::Validate(CurrencyController& currency) {
    TrySetProperty(amount, currency.Amount());
    Validate();
}

}  // namespace IdleFramework
