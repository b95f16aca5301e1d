/*
 * Adds or takes a stored amount through the controller of its currency, which Currency() finds on
 * first use and keeps. Without a controller, adding does nothing and both removal methods return
 * false.
 */
#include "economy/currency/amount.h"

#include "economy/currency/currency_controller.h"
#include "economy/manager/idle_manager.h"

IdleFramework::CurrencyController* Amount::Currency() {
    // A failed lookup leaves the reference empty, so the next call tries again.
    if (!currency) {
        if (const auto* manager = IdleFramework::IdleManager::Instance())
            currency = manager->GetCurrency(currencyData.Get());
    }
    return currency.Get();
}

void Amount::AddToCurrency() {
    if (auto* controller = Currency()) controller->SetAmount(amount + controller->Amount());
}

bool Amount::CanRemoveFromCurrency() {
    const auto* controller = Currency();
    return controller && amount <= controller->Amount();
}

bool Amount::TryRemoveFromCurrency() {
    auto* controller = Currency();
    return controller && controller->TryRemoveAmount(amount);
}

Amount Amount::Clone() const {
    Amount copy;
    copy.currencyData = currencyData;
    copy.amount = amount;
    return copy;
}

void Amount::Clone(const Amount& other) {
    amount = other.amount;
    currencyData = other.currencyData;
    currency = nullptr;
}
