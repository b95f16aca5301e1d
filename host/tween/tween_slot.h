#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "host/core/inplace_function.h"
#include "host/core/object.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"
#include "host/tween/tween_value.h"

namespace host::tween_detail {

inline constexpr uint32_t kNoSlot = UINT32_MAX;

enum class SlotKind : uint8_t { Tween, Sequence, Callback };

// One pooled tween, sequence or sequence callback. Slots never move, so a callback may run
// from its slot while it creates or kills other tweens.
struct alignas(64) Slot {
    // What every update reads fits the first two cache lines, the setter's call included.
    double position = 0.0;  // time run so far, delay included
    double loop = 0.0;      // the loop under way, counted from 0
    ObjectId target;
    float inverseDuration = 0.0f;
    float delay = 0.0f;
    float duration = 0.0f;  // one loop; a sequence's timeline
    int loops = 1;          // -1: for ever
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
    InplaceFunction<void(const glm::vec4&), 48> set;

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
};

}  // namespace host::tween_detail
