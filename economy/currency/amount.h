#pragma once

#include "economy/currency/currency_data.h"
#include "host/core/fields.h"
#include "host/core/ref.h"

namespace IdleFramework {
class CurrencyController;
}  // namespace IdleFramework

// An amount of one currency, as a plain value (a price or a reward in authored data).
class Amount {
  public:
    host::Ref<IdleFramework::CurrencyData> currencyData;
    float amount = 0.f;

    // The currency's controller, looked up through the idle manager once.
    IdleFramework::CurrencyController* Currency();
    void AddToCurrency();
    bool CanRemoveFromCurrency();
    bool TryRemoveFromCurrency();

    // The same amount and currency, without the cached controller.
    Amount Clone() const;
    // Takes the other's amount and currency; the next use looks up the new currency.
    void Clone(const Amount& other);

  private:
    host::Ref<IdleFramework::CurrencyController> currency;
};

// In data: {"currencyData": {"asset": "Coins"}, "amount": 25}.
template <>
struct host::FieldCodec<Amount> {
    static void Read(const Json& json, Amount& value, LoadContext& context) {
        value.Clone(Amount{});
        if (const auto it = json.find("currencyData"); it != json.end())
            FieldCodec<Ref<IdleFramework::CurrencyData>>::Read(*it, value.currencyData, context);
        value.amount = json.value("amount", 0.f);
    }
    static Json Write(const Amount& value) {
        return {{"currencyData",
                 value.currencyData ? Json{{"asset", value.currencyData->Name()}} : Json(nullptr)},
                {"amount", value.amount}};
    }
};
