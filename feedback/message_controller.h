#pragma once

#include <optional>
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/promise/promise.h"
#include "host/ui/fade_group.h"
#include "host/ui/label.h"

// A timed on-screen text: fades in, stays, fades out, and reports its end through the global
// animation queue.
class MessageController : public host::Component {
    HOST_TYPE(MessageController, host::Component)
  public:
    static constexpr float DURATION_SHORT = 0.6f;
    static constexpr float DURATION_MEDIUM = 1.4f;
    static constexpr float DURATION_LONG = 3.0f;
    static constexpr float FADE_DURATION = 0.3f;

    // Authored.
    host::Ref<host::Label> label;
    host::Ref<host::Transform> content;  // not used by the code
    host::Ref<host::FadeGroup> fadeGroup;

    // The text on screen now; none when nothing is shown.
    std::optional<std::string> message;

    // Hides the message (alpha 0).
    void OnCreate() override;

    host::Promise Show(const std::string& text) { return Show(text, DURATION_LONG); }
    // Shows `text` for 0.3 + duration + 0.3 seconds of tween time, starting at once; the
    // promise resolves when it has faded out (or was cut short) and every earlier queued step
    // has finished. The text already on screen is not shown again.
    host::Promise Show(const std::string& text, float duration);
};
