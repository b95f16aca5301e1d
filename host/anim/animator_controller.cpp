/*
 * Registers the controller type, tying each of its four authored members to the field name it goes
 * by.
 */
#include "host/anim/animator_controller.h"

namespace host {

HOST_DEFINE_TYPE(AnimatorController, "AnimatorController", [](auto& t) {
    t.Field("states", &AnimatorController::states);
    t.Field("defaultState", &AnimatorController::defaultState);
    t.Field("transitions", &AnimatorController::transitions);
    t.Field("triggers", &AnimatorController::triggers);
})

}  // namespace host
