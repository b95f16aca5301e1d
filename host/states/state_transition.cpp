#include "host/states/state_machine.h"
#include "host/tween/tween_engine.h"

namespace host {

void StateTransition::Transition(State* from, State* to, std::function<void()> transitionDone) {
    if (from && to && enterDelay > 0.f) {
        from->ExitState();
        // The tween clock's own time scale still applies; the engine's does not.
        Tweens()
            .DelayedCall(enterDelay,
                         [next = Ref<State>(to), done = std::move(transitionDone)] {
                             // A state removed while it waited is not entered.
                             if (State* state = next.Get()) state->EnterState();
                             done();
                         })
            .SetIgnoreEngineTimeScale(true);
        return;
    }
    if (from) from->ExitState();
    if (to) to->EnterState();
    transitionDone();
}

}  // namespace host
