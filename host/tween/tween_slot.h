#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "host/core/inplace_function.h"
#include "host/core/object.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"
#include "host/tween/tween_clock.h"
#include "host/tween/tween_value.h"

namespace host::tween_detail {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

enum class SlotKind : uint8_t { Tween, Sequence, Callback };

// One pooled tween, sequence or sequence callback. Slots never move, so a callback may run
// from its slot while it creates or kills other tweens. Its setter sits in a pool of its own
// beside the slots (TweenEngine::SetterAt); the playing list copies small ones next to its
// values.
struct alignas(64) Slot {
    TweenClock clock;  // while the tween runs fast, its row holds the current one
    ObjectId target;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    SlotKind kind = SlotKind::Tween;
    TweenBlend blend = TweenBlend::None;
    bool live = false;       // neither completed nor killed
    bool started = false;    // start value read (a sequence: its first update made)
    bool fresh = false;      // created during the frame under way: its first update takes no time
    bool completed = false;  // inside a sequence: reached its end in the sequence's current loop
    bool updating = false;   // a root that the engine is advancing right now
    bool completeRequested = false;
    bool ignoreEngineTimeScale = false;
    bool snapping = false;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};

    uint32_t generation = 1;
    InplaceFunction<glm::vec4(), 48> get;
    InplaceFunction<void()> onComplete;  // a callback element: the callback itself
    InplaceFunction<void()> onKill;

    // The tree of a sequence, and where a child sits on its parent's timeline.
    uint32_t parent = kNoSlot;
    uint32_t firstChild = kNoSlot;
    uint32_t lastChild = kNoSlot;
    uint32_t next = kNoSlot;
    float start = 0.0f;
    float end = 0.0f;
    float lastAddedStart = 0.0f;
    uint32_t row = kNoSlot;  // its row in the playing list while it plays at the top level
};

}  // namespace host::tween_detail
