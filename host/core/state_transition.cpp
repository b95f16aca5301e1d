#include "host/core/state_machine.h"

namespace host {

void StateTransition::Transition(State* from, State* to, std::function<void()> transitionDone) {
    // The delayed entry needs the tween clock; see host/tween.
    if (from)
        from->ExitState();
    if (to)
        to->EnterState();
    transitionDone();
}

}  // namespace host
