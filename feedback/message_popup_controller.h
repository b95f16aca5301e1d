#pragma once

#include "feedback/animation_controller.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/ui/fade_group.h"

// A panel that pops in (scales up while it fades in), stays a moment and fades out: 1.5
// seconds of tween time.
class MessagePopupController : public AnimationController {
    HOST_TYPE(MessagePopupController, AnimationController)
  public:
    // Authored.
    host::Ref<host::Transform> content;
    host::Ref<host::FadeGroup> fadeGroup;

    // Scale 0, alpha 0.
    void Rewind() override;
    // Does not rewind first: a second play starts from full scale.
    host::Promise Play() override;
};
