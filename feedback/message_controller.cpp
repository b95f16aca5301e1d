#include "feedback/message_controller.h"

#include "feedback/animation_queue_manager.h"
#include "host/core/fields.h"
#include "host/platform/event_log.h"
#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"
#include "host/ui/ui_tweens.h"

HOST_DEFINE_TYPE(MessageController, "MessageController", [](auto& t) {
    t.Field("label", &MessageController::label);
    t.Field("content", &MessageController::content);
    t.Field("fadeGroup", &MessageController::fadeGroup);
})

void MessageController::OnCreate() {
    host::Component::OnCreate();
    fadeGroup->SetAlpha(0.f);
}

host::Promise MessageController::Show(const std::string& text, float duration) {
    host::Promise shown;
    if (message == text) {
        shown = host::Promise::Resolved();
    } else {
        host::Ref<MessageController> self(this);
        host::Tweens()
            .CreateSequence()
            .SetTarget(Handle())
            .AppendCallback([self, text] {
                if (!self) return;
                self->message = text;
                self->label->SetText(text);
                host::EmitEvent("message_show", {{"text", text}});
            })
            .Append(host::TweenAlpha(*fadeGroup, 1.f, FADE_DURATION))
            .AppendInterval(duration)
            .Append(host::TweenAlpha(*fadeGroup, 0.f, FADE_DURATION))
            // Also when the sequence is cut short (its objects removed, its tweens killed): a
            // message that can no longer end must not hold up the global queue for good.
            .OnKill([self, shown, text]() mutable {
                const bool wasShown = self && self->message == text;
                if (self) self->message.reset();
                if (wasShown) host::EmitEvent("message_hide", {{"text", text}});
                shown.Resolve();
            });
    }
    AnimationQueueManager* queue = AnimationQueueManager::Instance();
    // At quit there is no queue any more: the message's own end is all there is to wait for.
    if (!queue) return shown;
    return queue->Queue([shown] { return shown; });
}
