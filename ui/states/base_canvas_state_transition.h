#pragma once

#include "host/core/data_asset.h"

class BaseCanvasState;

// How a canvas state shows and hides its screen. An asset keeps no per-state data, so one
// asset serves any number of states.
class BaseCanvasStateTransition : public host::DataAsset {
    HOST_TYPE(BaseCanvasStateTransition, host::DataAsset)
  public:
    virtual void Init(BaseCanvasState& state);
    virtual void Enter(BaseCanvasState& state);
    virtual void Exit(BaseCanvasState& state);
};
