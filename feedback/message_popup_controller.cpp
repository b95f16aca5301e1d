#include "feedback/message_popup_controller.h"

#include "host/core/fields.h"
#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"
#include "host/ui/ui_tweens.h"

HOST_DEFINE_TYPE(MessagePopupController, "MessagePopupController", [](auto& t) {
    t.Field("content", &MessagePopupController::content);
    t.Field("fadeGroup", &MessagePopupController::fadeGroup);
})

void MessagePopupController::Rewind() {
    AnimationController::Rewind();
    content->SetLocalScale(glm::vec3(0.f));
    fadeGroup->SetAlpha(0.f);
}

host::Promise MessagePopupController::Play() {
    host::Promise promise = AnimationController::Play();
    host::Tweens()
        .CreateSequence()
        .SetTarget(Handle())
        .Insert(0.f, host::TweenLocalScale(*content, 1.f, 0.6f))
        .Insert(0.f, host::TweenAlpha(*fadeGroup, 1.f, 0.6f))
        .AppendInterval(0.3f)
        .Append(host::TweenAlpha(*fadeGroup, 0.f, 0.6f))
        // Also when the popup is removed mid-play or its tweens are killed: a promise that
        // never settles would hold up every message queued after it.
        .OnKill([promise]() mutable { promise.Resolve(); });
    return promise;
}
