#pragma once

#include <string>

#include "host/core/data_asset.h"
#include "host/core/event.h"
#include "host/core/same_value.h"

namespace IdleFramework {

// A shared asset that mirrors a controller's state, so that views bind to the asset instead of
// a scene component. It changes only through its controller's Validate, and announces itself
// only when a mirrored value changed. The mirrored values are run-time state, never saved.
template <class T>
class BaseData : public host::DataAsset {
    HOST_TYPE_INLINE(BaseData, host::DataAsset, "BaseData", [](auto& t) {
        t.Field("id", &BaseData::id);
        t.Field("title", &BaseData::title);
        t.Field("icon", &BaseData::icon);
    })
  public:
    std::string id;
    std::string title;
    // The name of the image shown for it.
    std::string icon;

    // Sender: the asset; argument: always the empty one.
    host::Event<> OnInvalidate;
    bool isDirty = false;

    const std::string& Id() const { return id; }
    const std::string& Title() const { return title; }
    const std::string& Icon() const { return icon; }

    template <class T2>
    bool TrySetProperty(T2& currentValue, T2 newValue) {
        if (host::SameValue(currentValue, newValue)) return false;
        currentValue = std::move(newValue);
        isDirty = true;
        return true;
    }

    // Copies the controller's values with TrySetProperty, then calls Validate().
    virtual void Validate(T&) {}

  protected:
    void Validate() {
        if (!isDirty) return;
        isDirty = false;
        if (OnInvalidate.HasHandlers()) OnInvalidate.Raise(this, host::EventArgs::Empty);
    }
};

}  // namespace IdleFramework
