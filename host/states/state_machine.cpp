/*
 * Runs one state at a time: OnUpdate steps the current one, and Transition swaps it by exit,
 * reassign, enter. Both test _inTransition, which is set around that sequence.
 */
#include "host/states/state_machine.h"

#include "host/core/fields.h"

namespace host {

HOST_DEFINE_TYPE(State, "State", NoFields)
HOST_DEFINE_TYPE(StateTransition, "StateTransition",
                 [](auto& t) { t.Field("enterDelay", &StateTransition::enterDelay); })
HOST_DEFINE_TYPE(StateMachine, "StateMachine",
                 [](auto& t) { t.Field("m_StateTransition", &StateMachine::m_StateTransition); })

StateTransition& StateMachine::GetStateTransition() {
    if (!m_StateTransition) {
        ownedTransition_ = std::make_unique<StateTransition>();
        m_StateTransition = ownedTransition_.get();
    }
    return *m_StateTransition;
}

void StateMachine::OnUpdate() {
    Component::OnUpdate();
    if (State* state = _currentState.Get(); state && !_inTransition) state->UpdateState();
}

void StateMachine::Transition(State* value) {
    // A switch asked for from ExitState or EnterState is dropped, not queued, and selecting the
    // current state again runs neither hook. A null value exits the old state and leaves none.
    if (_currentState == value || _inTransition) return;
    _inTransition = true;
    if (State* current = _currentState.Get()) current->ExitState();
    _currentState = value;
    if (value) value->EnterState();
    _inTransition = false;
}

}  // namespace host
