#pragma once

#include "feedback/responsive_behavior.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class Image;
class Label;
}  // namespace host
namespace IdleFramework {
class CurrencyData;
}

// The money counter: on every change of its currency it pulses (up to 1.3 times its size and
// back, 0.15 s each way on the tween clock) and writes the new amount at the peak. Pulses that
// overlap all run; the label ends with the amount read when the last one peaked.
class MoneyView : public ResponsiveBehavior {
    HOST_TYPE(MoneyView, ResponsiveBehavior)
  public:
    static constexpr float PULSE_SCALE = 1.3f;
    static constexpr float PULSE_DURATION = 0.15f;

    // Authored.
    host::Ref<IdleFramework::CurrencyData> currency;
    host::Ref<host::Image> icon;
    host::Ref<host::Label> label;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateState() override;
    // Writes the currency's amount into the label.
    void UpdateValues();

  private:
    void Currency_OnInvalidate(host::Object* sender, const host::EventArgs& args);

    host::Ref<IdleFramework::CurrencyData> listening_;
};
