#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/event.h"

namespace host {
class Label;
}
namespace IdleFramework {
class UpgradeController;
}

// An upgrade's row in the upgrades popup: its level and what it does now, such as "2 throwers"
// or "1.8 s", rewritten whenever the upgrade changes.
class UpgradeInfoView : public host::Component {
    HOST_TYPE(UpgradeInfoView, host::Component)
  public:
    // Authored.
    host::Ref<IdleFramework::UpgradeController> upgrade;
    host::Ref<host::Label> levelLabel;
    host::Ref<host::Label> effectLabel;
    std::string effectPrefix;
    std::string effectSuffix;
    std::string effectSuffixOne;  // when the effect is exactly 1 ("1 thrower"); empty: the same
    int decimals = 0;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateState();

  private:
    void Upgrade_OnInvalidate(host::Object* sender, const host::EventArgs& args);
};
