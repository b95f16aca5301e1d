#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "host/core/inplace_function.h"
#include "host/core/object.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"
#include "host/tween/tween_clock.h"
#include "host/tween/tween_value.h"

namespace host::tween_detail {

struct Slot;
using Setter = InplaceFunction<void(const glm::vec4&), 48>;

// The tweens and sequences playing at the top level, one row each in the order they were made,
// stored field by field. A value tween or delayed call that has started runs fast: its clock and
// values live in its row, and a frame moves every fast row in two tight passes (time, then one
// ease at a time) before the engine writes the values in row order. Its slot keeps its
// callables and settings; the slot's clock is stale until the row turns slow again. Every other
// row (sequences, tweens before their start, tweens being changed) runs through its slot.
class PlayingTweens {
  public:
    enum class Mode : uint8_t { Ended, Slow, Fast };
    // What this frame's time pass did with a row: nothing, or moved its clock on. A running row
    // has a value to write, plainly or with more to check; a finished row's last update is left
    // to its slot.
    enum class Step : uint8_t { Skip, Write, Running, Done };

    size_t Size() const { return slot_.size(); }
    size_t Playing() const { return slot_.size() - ended_; }
    void Reserve(size_t count);

    uint32_t Add(uint32_t slot);
    void End(uint32_t row);
    // Moves a started tween's clock and values from its slot into its row, and back.
    void MakeFast(uint32_t row, const Slot& slot, Setter& setter);
    void MakeSlow(uint32_t row, Slot& slot);

    uint32_t SlotOf(uint32_t row) const { return slot_[row]; }
    Mode ModeOf(uint32_t row) const { return mode_[row]; }
    double Position(uint32_t row) const { return time_[row].position; }

    // One frame's time and ease passes over the rows there are now: each fast row's clock moves
    // on and, unless it finishes, its eased progress is ready for Value. When every fast row has
    // the same ease, the time pass applies it.
    void Prepare(double scaled, double unscaled);
    Step StepOf(uint32_t row) const { return step_[row]; }
    bool Runs(uint32_t row) const {
        return (step_[row] == Step::Write || step_[row] == Step::Running) &&
               mode_[row] == Mode::Fast;
    }

    // A running row's value for this frame, and where it goes.
    bool HasTarget(uint32_t row) const { return shape_[row].targeted; }
    ObjectId Target(uint32_t row) const { return target_[row]; }
    bool HasValue(uint32_t row) const { return shape_[row].blend != TweenBlend::None; }
    glm::vec4 Value(uint32_t row) const {
        if (!shape_[row].plain) return ShapedValue(row);
        const float eased = progress_[row];
        return from_[row] * (1.0f - eased) + to_[row] * eased;
    }
    Setter& SetterOf(uint32_t row) { return *setter_[row]; }
    // Writes the plain rows from `row` on, up to the first row that is not one, `end`, or a
    // setter that changed the list; `writing` names the row whose setter runs. Returns the row
    // after the last one written.
    uint32_t WritePlain(uint32_t row, uint32_t end, uint32_t& writing);
    // Any change to the list; also marks a request that the engine must see before it writes on.
    uint32_t Epoch() const { return epoch_; }
    void Touch() { ++epoch_; }

    // Drops the ended rows once they are a good part of the list, keeping the order; tells
    // `moved(slot, row)` the new row of every row that moved.
    template <class Moved>
    void Compact(Moved&& moved);

  private:
    // What the time pass reads of a fast row: the common frame, inside the loop under way, is a
    // few subtractions and one test; leaving the loop goes through its TweenClock.
    struct Timing {
        double position;   // time run so far, delay included
        double loopStart;  // after the delay: the loop under way times its length
        double end;        // after the delay: where the last loop ends, infinite for ever
        float delay;
        float duration;
        float inverseDuration;
        float backwards;  // 1 in the backward loops of a yoyo, else 0
    };
    struct Shape {
        LoopType loopType;
        TweenBlend blend;
        bool snapping;
        bool ignoreEngineTimeScale;
        bool targeted;
        bool plain;    // a straight blend of four floats: no rotation, snapping or increments
        Step running;  // its step while it runs: Write for a plain value with no target
    };

    bool Relocate(size_t row, float& t);
    int SoleEase() const;
    template <class Ease>
    void TimePass(double scaled, double unscaled, Ease ease);
    void EaseByKind();
    glm::vec4 ShapedValue(uint32_t row) const;
    void Count(uint32_t row, int change) {
        fastPerEase_[static_cast<size_t>(ease_[row])] += change;
    }

    std::vector<uint32_t> slot_;
    std::vector<Mode> mode_;
    // Fast rows.
    std::vector<Timing> time_;
    std::vector<TweenClock> clock_;  // its loop and loops; its position is time_'s
    std::vector<Shape> shape_;
    std::vector<host::Ease> ease_;
    std::vector<glm::vec4> from_;
    std::vector<glm::vec4> to_;
    std::vector<ObjectId> target_;
    std::vector<Setter*> setter_;
    uint32_t fastPerEase_[kEaseCount] = {};
    size_t ended_ = 0;
    uint32_t epoch_ = 0;
    // This frame's passes.
    std::vector<Step> step_;
    std::vector<float> progress_;   // through the loop, yoyo turned; then eased
    std::vector<uint32_t> byEase_;  // running rows grouped by ease
    bool anyRunning_ = false;
};

template <class Moved>
void PlayingTweens::Compact(Moved&& moved) {
    if (ended_ == 0 || ended_ * 4 < slot_.size()) return;
    size_t kept = 0;
    for (size_t row = 0; row < slot_.size(); ++row) {
        if (mode_[row] == Mode::Ended) continue;
        if (kept != row) {
            slot_[kept] = slot_[row];
            mode_[kept] = mode_[row];
            time_[kept] = time_[row];
            clock_[kept] = clock_[row];
            shape_[kept] = shape_[row];
            ease_[kept] = ease_[row];
            from_[kept] = from_[row];
            to_[kept] = to_[row];
            target_[kept] = target_[row];
            setter_[kept] = setter_[row];
            moved(slot_[kept], static_cast<uint32_t>(kept));
        }
        ++kept;
    }
    ++epoch_;
    slot_.resize(kept);
    mode_.resize(kept);
    time_.resize(kept);
    clock_.resize(kept);
    shape_.resize(kept);
    ease_.resize(kept);
    from_.resize(kept);
    to_.resize(kept);
    target_.resize(kept);
    setter_.resize(kept);
    ended_ = 0;
}

}  // namespace host::tween_detail
