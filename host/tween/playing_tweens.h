#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/object.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"
#include "host/tween/tween_clock.h"
#include "host/tween/tween_setter.h"
#include "host/tween/tween_value.h"

namespace host::tween_detail {

struct Slot;

// The tweens and sequences playing at the top level, one row each in the order they were made,
// stored column by column. A value tween or delayed call that has started runs fast: its clock,
// values and (when small) setter live in its row. A frame moves every fast row in one pass of
// time and ease (when the eases differ, a pass of eases follows), then writes the
// values in row order, runs of the same setter calling it inline. Its slot keeps its callables
// and settings; the slot's clock is stale until the row turns slow again. Every other row
// (sequences, tweens before their start, tweens being changed) runs through its slot.
class PlayingTweens {
  public:
    using Mode = RowMode;
    using Step = RowStep;
    static bool IsRunning(Step step) {
        return step == Step::Write || step == Step::WriteIfTargetAlive || step == Step::Running;
    }

    size_t Size() const { return slot_.size(); }
    size_t Playing() const { return slot_.size() - ended_; }
    void Reserve(size_t count);

    uint32_t Add(uint32_t slot);
    void End(uint32_t row);
    // Moves a started tween's clock, values and setter from its slot into its row, and its
    // clock back.
    void MakeFast(uint32_t row, const Slot& slot, const TweenSetter& setter);
    void MakeSlow(uint32_t row, Slot& slot);

    uint32_t SlotOf(uint32_t row) const { return slot_[row]; }
    Mode ModeOf(uint32_t row) const { return mode_[row]; }
    double Position(uint32_t row) const { return position_[row]; }

    // One frame's time and ease passes over the rows there are now: each fast row's clock moves
    // on and, unless it finishes, its eased progress is ready for Value.
    void Prepare(double scaled, double unscaled);
    Step StepOf(uint32_t row) const { return step_[row]; }
    bool Runs(uint32_t row) const { return IsRunning(step_[row]) && mode_[row] == Mode::Fast; }

    // A running row's value for this frame, and where it goes.
    bool HasTarget(uint32_t row) const { return shape_[row].targeted; }
    ObjectId Target(uint32_t row) const { return target_[row]; }
    bool HasValue(uint32_t row) const { return shape_[row].blend != TweenBlend::None; }
    glm::vec4 Value(uint32_t row) const;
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
    };
    template <class F>
    void ForEachColumn(F&& f);
    void Park(uint32_t row);
    void Unlist(uint32_t row);
    template <bool AnyUnscaled, class EaseRows>
    void TimePass(double scaled, double unscaled, EaseRows ease);
    void PlaceInLoop(uint32_t row);
    bool Relocate(size_t row, float& t);
    int SoleEase() const;
    void EaseByKind();
    void BlendFirstLanes();
    void Count(uint32_t row, int change) {
        fastPerEase_[static_cast<size_t>(ease_[row])] += change;
        fastUnscaled_ += unscaled_[row] ? change : 0;
    }

    std::vector<uint32_t> slot_;
    std::vector<Mode> mode_;
    // The time pass's columns. It computes in doubles as the slot's clock does (the floats
    // widen exactly), four rows at a time: a fast row inside the loop under way takes one test
    // and the subtractions that give its progress. A row that is not fast reads as leaving at
    // once (its leave is -infinity); where it drifts to does not matter.
    std::vector<double> position_;   // time run so far, delay included
    std::vector<double> leave_;      // the first position past the loop under way
    std::vector<double> loopStart_;  // after the delay: the loop under way times its length
    std::vector<float> delay_;
    std::vector<float> inverse_;     // 1 / length, as the slot's clock has it
    std::vector<float> backwards_;   // 1 in the backward loops of a yoyo, else 0
    std::vector<uint8_t> unscaled_;  // runs on the frame's unscaled time
    std::vector<Step> running_;      // the step of a fast row inside its loop, else Skip
    std::vector<TweenClock> loops_;  // its loop and loops; its position is position_'s
    // The rest of a fast row. Its value's first lane, all a float has, is kept apart from the
    // others.
    std::vector<Shape> shape_;
    std::vector<host::Ease> ease_;
    std::vector<float> from_;
    std::vector<float> to_;
    std::vector<glm::vec3> fromRest_;
    std::vector<glm::vec3> toRest_;
    std::vector<ObjectId> target_;
    std::vector<WriteRun> writer_;  // null where the row has no plain value
    std::vector<SetterCapture> capture_;
    uint32_t fastPerEase_[kEaseCount] = {};
    uint32_t fastUnscaled_ = 0;
    size_t ended_ = 0;
    uint32_t epoch_ = 0;
    // This frame's passes.
    std::vector<Step> step_;
    std::vector<float> progress_;   // through the loop; then eased
    std::vector<float> first_;      // the value's first lane, blended
    std::vector<uint32_t> byEase_;  // running rows grouped by ease
    bool anyRunning_ = false;
};

template <class F>
void PlayingTweens::ForEachColumn(F&& f) {
    f(slot_);
    f(mode_);
    f(position_);
    f(leave_);
    f(loopStart_);
    f(delay_);
    f(inverse_);
    f(backwards_);
    f(unscaled_);
    f(running_);
    f(loops_);
    f(shape_);
    f(ease_);
    f(from_);
    f(to_);
    f(fromRest_);
    f(toRest_);
    f(target_);
    f(writer_);
    f(capture_);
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
