#pragma once

#include <limits>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "ui/buttons/button_action.h"

namespace host {
class Label;
}
namespace IdleFramework {
class UpgradeController;
}

// The buy button of an upgrade: shows its price, is pressable exactly while the upgrade can be
// bought (checked every frame, since the money changes without the upgrade announcing
// anything), and buys it on each click.
class UpgradeButtonController : public ButtonAction {
    HOST_TYPE(UpgradeButtonController, ButtonAction)
  public:
    // Authored; required.
    host::Ref<IdleFramework::UpgradeController> upgrade;
    host::Ref<host::Label> valueLabel;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void UpdateState();
    void Execute() override;

  private:
    void Upgrade_OnInvalidate(host::Object* sender, const host::EventArgs& args);

    host::Ref<IdleFramework::UpgradeController> listening_;
    // The price the label was last given, and which label: it is formatted again only when
    // either changes (this runs every frame).
    float shownPrice_ = std::numeric_limits<float>::quiet_NaN();
    host::Ref<host::Label> shownOn_;
};
