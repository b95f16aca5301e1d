#pragma once

#include <functional>
#include <memory>

#include "host/core/component.h"
#include "host/core/data_asset.h"
#include "host/core/scene_object.h"

namespace host {

// A state of a StateMachine: a component on the machine's object.
class State : public Component {
    HOST_TYPE(State, Component)
  public:
    virtual void EnterState() {}
    virtual void UpdateState() {}
    virtual void ExitState() {}
};

// A transition asset: a delayed entry into the next state.
class StateTransition : public DataAsset {
    HOST_TYPE(StateTransition, DataAsset)
  public:
    float enterDelay = 0.f;

    // Exits `from`, enters `to` (after enterDelay seconds on the tween clock, ignoring the
    // engine's time scale, when both are present and the delay is positive), then calls
    // transitionDone.
    virtual void Transition(State* from, State* to, std::function<void()> transitionDone);
};

// Holds the current state, forwards its per-frame step to it, and switches states so that the
// old one is exited before the new one is entered. States are components of its own object.
class StateMachine : public Component {
    HOST_TYPE(StateMachine, Component)
  public:
    virtual State* CurrentState() const { return _currentState.Get(); }
    virtual void SetCurrentState(State* value) { Transition(value); }

    // `target` if present, else a new T on this object.
    template <class T>
    T* GetState(T* target) {
        return target ? target : &Owner().Add<T>();
    }
    template <class T>
    T* GetState() {
        return GetState<T>(Owner().Get<T>());
    }
    template <class T>
    void ChangeState(T* target) {
        SetCurrentState(GetState<T>(target));
    }
    template <class T>
    void ChangeState() {
        SetCurrentState(GetState<T>());
    }

    // The authored transition asset, or a default one made on first use.
    StateTransition& GetStateTransition();
    void SetStateTransition(StateTransition* transition) { m_StateTransition = transition; }

    void OnUpdate() override;

  protected:
    // Immediate: the transition asset is not consulted. Ignored while a switch is under way.
    virtual void Transition(State* value);

    Ref<State> _currentState;
    bool _inTransition = false;

  private:
    Ref<StateTransition> m_StateTransition;
    std::unique_ptr<StateTransition> ownedTransition_;
};

}  // namespace host
