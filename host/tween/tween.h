#pragma once

#include <cstdint>

#include "host/core/object.h"
#include "host/tween/ease.h"

namespace host {

class TweenEngine;
namespace tween_detail {
struct Slot;
}

enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start value again
    Yoyo,         // every second loop runs backwards
    Incremental,  // every loop continues from where the last one ended
};

// A handle to a tween, sequence or delayed call of a TweenEngine: the engine's number, and an
// index and a generation into its pool; cheap to copy. Once its tween has ended (completed or
// killed), or its engine is gone, the handle reads as inactive and every call on it does
// nothing.
class Tween {
  public:
    Tween() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    Tween SetEase(Ease ease) const;
    // Loops: a count, or -1 for ever. Set it before the tween joins a sequence, where -1
    // counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Seconds before the tween starts. Only before it has started and outside sequences.
    Tween SetDelay(float seconds) const;
    // Runs on the engine's unscaled frame time (still multiplied by the global time scale).
    // Inside a sequence, the sequence's clock counts.
    Tween SetIgnoreEngineTimeScale(bool ignore = true) const;
    // Rounds every written value to whole units.
    Tween SetSnapping(bool snapping = true) const;
    // The object the tween animates: the tween stops, untouched, once it is removed, and
    // KillTweensOf(target) finds it.
    Tween SetTarget(ObjectId target) const;
    template <class F>
    Tween OnComplete(F&& callback) const;
    // Runs when the tween ends for whatever reason: completed (after OnComplete), killed, or
    // stopped because its target was removed. For a tween inside a sequence: when the sequence
    // ends.
    template <class F>
    Tween OnKill(F&& callback) const;

    // Stops the tween. With `complete` it first jumps to its end (the end of the current loop
    // when it loops for ever), running the callbacks it passes and its completion callback.
    // A tween inside a sequence stops or completes the whole sequence.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    // One loop's length in seconds (a sequence's whole timeline), and the time it has run,
    // its delay included.
    float Duration() const;
    double Elapsed() const;

  protected:
    friend class TweenEngine;
    Tween(uint32_t engine, uint32_t index, uint32_t generation)
        : engine_(engine), index_(index), generation_(generation) {}
    // The engine while it exists, and the tween's slot while the tween is live.
    TweenEngine* Owner() const;
    tween_detail::Slot* LiveSlot() const;
    // The live slot, its clock brought back from the playing list first: for calls that change
    // how the tween runs.
    tween_detail::Slot* EditSlot() const;

    uint32_t engine_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks that plays as one tween. Build it before its
// first update; a sequence that has started, or sits inside another, takes no more elements.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    // At the start of the element added last.
    Sequence Join(Tween tween) const;
    // At `time` seconds from the start.
    Sequence Insert(float time, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    template <class F>
    Sequence AppendCallback(F&& callback) const;
    template <class F>
    Sequence InsertCallback(float time, F&& callback) const;

    Sequence SetLoops(int loops) const;
    Sequence SetDelay(float seconds) const;
    Sequence SetIgnoreEngineTimeScale(bool ignore = true) const;
    Sequence SetTarget(ObjectId target) const;
    template <class F>
    Sequence OnComplete(F&& callback) const;
    template <class F>
    Sequence OnKill(F&& callback) const;

    // A sequence plays its elements at their own eases and loops its whole timeline only by
    // restarting it.
    Tween SetEase(Ease) const = delete;
    Tween SetSnapping(bool) const = delete;

  private:
    friend class TweenEngine;
    Sequence(uint32_t engine, uint32_t index, uint32_t generation)
        : Tween(engine, index, generation) {}
};

}  // namespace host
