#pragma once

#include <string>
#include <string_view>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/same_value.h"

namespace IdleFramework {

// An object of the idle economy. Validate recomputes what the entity derives and then raises
// OnInvalidate; dependants recompute inside that raise, so a whole chain is current when the
// first Validate returns. There is no deferred or batched recomputation.
class IdleEntityController : public host::Component {
    HOST_TYPE(IdleEntityController, host::Component)
  public:
    std::string id = "default";
    // Written in front of the save keys of currencies and upgrades.
    std::string prefix;

    // Sender: the entity; argument: always the empty one.
    host::Event<> OnInvalidate;

    const std::string& Id() const { return id; }
    virtual std::string_view EntityType() const { return "Entity"; }

    void OnStart() override;
    void OnEnable() override;

    // Subclasses recompute first, then call this.
    virtual void Invalidate();
    virtual void Validate();
    void SetDirty();

    template <class T>
    void SetProperty(T& currentValue, T newValue) {
        if (host::SameValue(currentValue, newValue)) return;
        currentValue = std::move(newValue);
        SetDirty();
    }

  protected:
    // `prefix` followed by `suffix`: a save key, kept from save to save so that saving builds
    // no string (a subclass saves under one suffix). Only the check is inline.
    std::string_view PrefixedKey(std::string_view suffix) const {
        const std::string_view key = prefixedKey_;
        if (key.size() == prefix.size() + suffix.size() && key.starts_with(prefix) &&
            key.ends_with(suffix)) [[likely]]
            return key;
        return BuildPrefixedKey(suffix);
    }

  private:
    [[gnu::noinline]] std::string_view BuildPrefixedKey(std::string_view suffix) const;

    mutable std::string prefixedKey_;
};

}  // namespace IdleFramework
