/*
 * Ties entering and leaving a state to showing and hiding a screen. Each step goes to the
 * transition if one is set, which then has full charge of the screen; otherwise the screen object
 * is switched directly. Creation also leaves the screen hidden when there is no transition.
 */
#include "ui/states/base_canvas_state.h"

#include "host/core/fields.h"

HOST_DEFINE_TYPE(BaseCanvasStateTransition, "BaseCanvasStateTransition", host::NoFields)

void BaseCanvasStateTransition::Init(BaseCanvasState&) {}
// The base steps do nothing, so a derived transition overrides just those it needs.
void BaseCanvasStateTransition::Enter(BaseCanvasState&) {}
void BaseCanvasStateTransition::Exit(BaseCanvasState&) {}

HOST_DEFINE_TYPE(BaseCanvasState, "BaseCanvasState", [](auto& t) {
    t.Field("canvas", &BaseCanvasState::canvas);
    t.Field("transition", &BaseCanvasState::transition);
})

void BaseCanvasState::OnCreate() {
    State::OnCreate();
    // The group must be found before Init runs, because a transition may read it there, as the
    // fading one does.
    if (host::SceneObject* screen = canvas.Get()) fadeGroup = screen->Get<host::FadeGroup>();
    if (BaseCanvasStateTransition* t = transition.Get()) {
        t->Init(*this);
    } else if (host::SceneObject* screen = canvas.Get()) {
        screen->SetActive(false);
    }
}

void BaseCanvasState::EnterState() {
    State::EnterState();
    if (BaseCanvasStateTransition* t = transition.Get()) {
        t->Enter(*this);
    } else if (host::SceneObject* screen = canvas.Get()) {
        screen->SetActive(true);
    }
}

void BaseCanvasState::ExitState() {
    State::ExitState();
    if (BaseCanvasStateTransition* t = transition.Get()) {
        t->Exit(*this);
    } else if (host::SceneObject* screen = canvas.Get()) {
        screen->SetActive(false);
    }
}
