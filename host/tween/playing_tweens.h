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
// stored column by column. A value tween or delayed call that has started runs fast: its clock
// and values live in its row, and a frame moves every fast row in two tight passes (time, then
// one ease at a time) before the engine writes the values in row order. Its slot keeps its
// callables and settings; the slot's clock is stale until the row turns slow again. Every other
// row (sequences, tweens before their start, tweens being changed) runs through its slot.
class PlayingTweens {
  public:
    enum class Mode : uint8_t { Ended, Slow, Fast };
    // What this frame's time pass did with a row: nothing, or moved its clock on. A running row
    // has a plain value to write (once its target, if any, is found alive) or more to check; a
    // finished row's last update is left to its slot.
    enum class Step : uint8_t { Skip, Write, WriteIfTargetAlive, Running, Done };
    static bool IsRunning(Step step) {
        return step == Step::Write || step == Step::WriteIfTargetAlive || step == Step::Running;
    }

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
    double Position(uint32_t row) const { return position_[row]; }

    // One frame's time and ease passes over the rows there are now: each fast row's clock moves
    // on and, unless it finishes, its eased progress is ready for Value. When every fast row has
    // the same ease, it is applied in a single pass.
    void Prepare(double scaled, double unscaled);
    Step StepOf(uint32_t row) const { return step_[row]; }
    bool Runs(uint32_t row) const { return IsRunning(step_[row]) && mode_[row] == Mode::Fast; }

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
    struct Shape {
        LoopType loopType;
        TweenBlend blend;
        bool snapping;
        bool targeted;
        bool plain;  // a straight blend of four floats: no rotation, snapping or increments
    };

    template <class F>
    void ForEachColumn(F&& f);
    void Park(uint32_t row);
    void TimePass(double scaled, double unscaled);
    bool Relocate(size_t row, float& t);
    int SoleEase() const;
    void EaseAll(host::Ease ease);
    void EaseByKind();
    glm::vec4 ShapedValue(uint32_t row) const;
    void Count(uint32_t row, int change) {
        fastPerEase_[static_cast<size_t>(ease_[row])] += change;
    }

    std::vector<uint32_t> slot_;
    std::vector<Mode> mode_;
    // The time pass's columns. It computes in doubles as the slot's clock does (the floats
    // widen exactly): a fast row inside the loop under way takes a few subtractions and one
    // test, two rows at a time. A row that is not fast reads as leaving its loop (its end is
    // -infinity) and moves by nothing.
    std::vector<double> position_;   // time run so far, delay included
    std::vector<double> loopStart_;  // after the delay: the loop under way times its length
    std::vector<double> end_;        // after the delay: where the last loop ends
    std::vector<float> delay_;
    std::vector<float> length_;        // one loop
    std::vector<float> inverse_;       // 1 / length, as the slot's clock has it
    std::vector<float> scaledRate_;    // 1 for the engine's scaled time, else 0
    std::vector<float> unscaledRate_;  // 1 for its unscaled time, else 0
    std::vector<float> backwards_;     // 1 in the backward loops of a yoyo, else 0
    std::vector<Step> running_;        // the step of a fast row inside its loop, else Skip
    std::vector<TweenClock> clock_;    // its loop and loops; its position is position_'s
    // The rest of a fast row.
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
    std::vector<float> progress_;   // through the loop; then eased
    std::vector<uint32_t> byEase_;  // running rows grouped by ease
    bool anyRunning_ = false;
};

template <class F>
void PlayingTweens::ForEachColumn(F&& f) {
    f(slot_);
    f(mode_);
    f(position_);
    f(delay_);
    f(loopStart_);
    f(end_);
    f(length_);
    f(inverse_);
    f(scaledRate_);
    f(unscaledRate_);
    f(backwards_);
    f(running_);
    f(clock_);
    f(shape_);
    f(ease_);
    f(from_);
    f(to_);
    f(target_);
    f(setter_);
}

template <class Moved>
void PlayingTweens::Compact(Moved&& moved) {
    if (ended_ == 0 || ended_ * 4 < slot_.size()) return;
    size_t kept = 0;
    for (size_t row = 0; row < slot_.size(); ++row) {
        if (mode_[row] == Mode::Ended) continue;
        if (kept != row) {
            ForEachColumn([&](auto& column) { column[kept] = column[row]; });
            moved(slot_[kept], static_cast<uint32_t>(kept));
        }
        ++kept;
    }
    ++epoch_;
    ForEachColumn([&](auto& column) { column.resize(kept); });
    ended_ = 0;
}

}  // namespace host::tween_detail
