/*
 * Shows and hides a state's screen by animating the alpha of its fade group. Init, Enter and Exit
 * all run through one routine, which either applies the end state at once or starts a tween. It
 * relies on the state having looked up its fade group before Init.
 */
#include "ui/states/fade_canvas_state_transition.h"

#include "host/core/fields.h"
#include "host/core/transform.h"
#include "host/tween/tween_engine.h"
#include "host/ui/ui_tweens.h"
#include "ui/states/base_canvas_state.h"

HOST_DEFINE_TYPE(FadeCanvasStateTransition, "FadeCanvasStateTransition",
                 [](auto& t) { t.Field("duration", &FadeCanvasStateTransition::duration); })

void FadeCanvasStateTransition::Init(BaseCanvasState& state) {
    DoTransition(state, false, true);
}

void FadeCanvasStateTransition::Enter(BaseCanvasState& state) {
    DoTransition(state, true, false);
}

void FadeCanvasStateTransition::Exit(BaseCanvasState& state) {
    DoTransition(state, false, false);
}

void FadeCanvasStateTransition::DoTransition(BaseCanvasState& state, bool active, bool instant) {
    host::SceneObject* canvas = state.canvas.Get();
    if (!canvas) return;
    host::FadeGroup* group = state.fadeGroup.Get();
    if (!instant) {
        if (active) canvas->GetTransform().SetAsLastSibling();
        if (group) {
            if (active) canvas->SetActive(true);
            // A fade the other way stops where it is, without its completion: a fade-out
            // cut short must not switch the screen off under the new fade-in.
            host::Tweens().KillTweensOf(group->Handle(), false);
            // The completion runs later, so it holds a reference it can test instead of the raw
            // pointer.
            host::Ref<host::SceneObject> screen(canvas);
            host::TweenAlpha(*group, active ? 1.f : 0.f, duration).OnComplete([screen, active] {
                if (!active && screen) screen->SetActive(false);
            });
            // Falling through would switch a leaving screen off at once and hide its fade; the
            // completion does that at alpha 0.
            return;
        }
    } else if (group) {
        group->SetAlpha(active ? 1.f : 0.f);
    }
    canvas->SetActive(active);
}
