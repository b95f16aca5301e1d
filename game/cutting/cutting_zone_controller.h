#pragma once

#include "host/core/component.h"

// Beside the trigger volume around the character: a throwable inside it is cuttable, one that
// leaves it is dropped from the cutting manager.
class CuttingZoneController : public host::Component {
    HOST_TYPE(CuttingZoneController, host::Component)
  public:
    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerLeave(host::Collider& other) override;
};
