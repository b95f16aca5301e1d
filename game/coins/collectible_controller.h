/*
 * Declares a clickable component in which one flag decides whether a click still counts.
 */
#pragma once

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/transform.h"
#include "host/ui/events/pointer_handlers.h"

// A spinning collectible that a click collects, once.
class CollectibleController : public host::Component, public host::PointerClickHandler {
    HOST_TYPE(CollectibleController, host::Component)
  public:
    static constexpr float SPIN_DURATION = 2.f;

    // Authored.
    host::Ref<host::Transform> content;  // the part that spins
    float value = 0.f;

    // Raised at most once, with this component as sender; Collected() is already true for the
    // handlers.
    host::Event<> OnCollect;

    bool Collected() const { return collected; }
    // Uses the collectible up silently: later clicks find the flag set and raise nothing.
    void CollectWithoutNotify() { collected = true; }

    void OnCreate() override;
    void OnPointerClick(host::PointerRecord& pointer) override;

  private:
    void AnimateRotation();
    void Collect();

    // Goes from false to true only; nothing in this class sets it back.
    bool collected = false;
};
