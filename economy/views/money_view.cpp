/*
 * Redraws a currency's icon and amount when the currency raises OnInvalidate. The handler is
 * attached in OnEnable and taken off in OnDisable. Each event leads to UpdateState, which sets the
 * icon at once, starts the pulse and leaves the amount to the first tween's completion callback.
 */
#include "economy/views/money_view.h"

#include "economy/core/extensions.h"
#include "economy/currency/currency_data.h"
#include "host/core/transform.h"
#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"
#include "host/ui/image.h"
#include "host/ui/label.h"

using IdleFramework::CurrencyData;

HOST_DEFINE_TYPE(MoneyView, "MoneyView", [](auto& t) {
    t.Field("currency", &MoneyView::currency);
    t.Field("icon", &MoneyView::icon);
    t.Field("label", &MoneyView::label);
})

void MoneyView::OnEnable() {
    ResponsiveBehavior::OnEnable();
    if (CurrencyData* data = currency.Get()) {
        data->OnInvalidate.Add(this, &MoneyView::Currency_OnInvalidate);
        listening_ = data;
    }
}

void MoneyView::OnDisable() {
    ResponsiveBehavior::OnDisable();
    // The handler comes off the currency it was added to, which need not be the one `currency`
    // refers to by now.
    if (CurrencyData* data = listening_.Get()) {
        data->OnInvalidate.Remove(this, &MoneyView::Currency_OnInvalidate);
    }
    listening_ = nullptr;
}

void MoneyView::Currency_OnInvalidate(host::Object*, const host::EventArgs&) {
    UpdateState();
}

void MoneyView::UpdateState() {
    ResponsiveBehavior::UpdateState();
    CurrencyData* data = currency.Get();
    if (!data) return;
    if (host::Image* image = icon.Get()) image->SetSpriteName(data->Icon());
    // The tween can complete after this view is gone, so the callback holds a Ref and checks it
    // instead of using `this`.
    const host::Ref<MoneyView> self(this);
    host::TweenLocalScale(GetTransform(), PULSE_SCALE, PULSE_DURATION).OnComplete([self] {
        MoneyView* view = self.Get();
        if (!view) return;
        view->UpdateValues();
        host::TweenLocalScale(view->GetTransform(), 1.f, PULSE_DURATION);
    });
}

void MoneyView::UpdateValues() {
    CurrencyData* data = currency.Get();
    host::Label* text = label.Get();
    if (data && text) text->SetText(IdleFramework::Extensions::FormatCoins(data->Amount()));
}
