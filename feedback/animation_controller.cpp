/*
 * Puts the animation in its start pose during creation, after the base class's own creation step.
 */
#include "feedback/animation_controller.h"

HOST_DEFINE_TYPE(AnimationController, "AnimationController",
                 [](auto& t) { t.Method("TestPlay", &AnimationController::TestPlay); })

void AnimationController::OnCreate() {
    ResponsiveBehavior::OnCreate();
    Rewind();
}
