#pragma once

namespace host {

// A module's state for one engine (the input state, the tween clock, the UI system): made on
// first use through Engine::Service<T>(), destroyed with the engine once its objects are gone.
class EngineService {
  public:
    virtual ~EngineService() = default;
};

}  // namespace host
