#pragma once

#include <utility>

#include "feedback/set_property_utility.h"
#include "host/core/component.h"

// A component that redraws itself in one place, UpdateState(), which runs in its creation
// step and again every time its state is marked changed. Every update happens at once: there
// is no deferred redraw.
class ResponsiveBehavior : public host::Component {
    HOST_TYPE(ResponsiveBehavior, host::Component)
  public:
    void OnCreate() override;

    // Brings the behaviour up to date now.
    void SetDirty() { UpdateState(); }

    // Stores `value` and redraws, unless it equals what is stored; says whether it changed.
    template <class T>
    bool SetProperty(T& backingStore, T value) {
        if (host::SameValue(backingStore, value)) return false;
        backingStore = std::move(value);
        SetDirty();
        return true;
    }

    // Redraws from the state. Empty here.
    virtual void UpdateState() {}
};
