#include "host/tween/playing_tweens.h"

#include <cmath>
#include <limits>

#include "host/tween/ease_curves.h"
#include "host/tween/tween_blend.h"
#include "host/tween/tween_slot.h"

namespace host::tween_detail {

void PlayingTweens::Reserve(size_t count) {
    slot_.reserve(count);
    mode_.reserve(count);
    time_.reserve(count);
    clock_.reserve(count);
    shape_.reserve(count);
    ease_.reserve(count);
    from_.reserve(count);
    to_.reserve(count);
    target_.reserve(count);
    setter_.reserve(count);
    step_.reserve(count);
    progress_.reserve(count);
    byEase_.reserve(count);
}

uint32_t PlayingTweens::Add(uint32_t slot) {
    ++epoch_;
    slot_.push_back(slot);
    mode_.push_back(Mode::Slow);
    time_.emplace_back();
    clock_.emplace_back();
    shape_.emplace_back();
    ease_.emplace_back();
    from_.emplace_back();
    to_.emplace_back();
    target_.emplace_back();
    setter_.push_back(nullptr);
    return static_cast<uint32_t>(slot_.size() - 1);
}

void PlayingTweens::End(uint32_t row) {
    if (mode_[row] == Mode::Ended) return;
    ++epoch_;
    if (mode_[row] == Mode::Fast) Count(row, -1);
    mode_[row] = Mode::Ended;
    ++ended_;
}

void PlayingTweens::MakeFast(uint32_t row, const Slot& slot, Setter& setter) {
    ++epoch_;
    if (mode_[row] == Mode::Fast) Count(row, -1);
    mode_[row] = Mode::Fast;
    clock_[row] = slot.clock;
    const TweenClock& clock = slot.clock;
    const double length = clock.duration;
    const double end = clock.duration <= 0.0f ? -std::numeric_limits<double>::infinity()
                       : clock.loops < 0      ? std::numeric_limits<double>::infinity()
                                              : length * clock.loops;
    const bool backwards = slot.loopType == LoopType::Yoyo && std::fmod(clock.loop, 2.0) >= 1.0;
    time_[row] = {.position = clock.position,
                  .loopStart = clock.loops == 1 ? 0.0 : clock.loop * length,
                  .end = end,
                  .delay = clock.delay,
                  .duration = clock.duration,
                  .inverseDuration = clock.inverseDuration,
                  .backwards = backwards ? 1.0f : 0.0f};
    const bool plain = slot.blend == TweenBlend::Linear && !slot.snapping &&
                       slot.loopType != LoopType::Incremental;
    shape_[row] = {.loopType = slot.loopType,
                   .blend = slot.blend,
                   .snapping = slot.snapping,
                   .ignoreEngineTimeScale = slot.ignoreEngineTimeScale,
                   .targeted = static_cast<bool>(slot.target),
                   .plain = plain,
                   .running = plain && !slot.target ? Step::Write : Step::Running};
    ease_[row] = slot.ease;
    from_[row] = slot.from;
    to_[row] = slot.to;
    target_[row] = slot.target;
    // Setters never move, so they can be called from here.
    setter_[row] = &setter;
    Count(row, 1);
}

void PlayingTweens::MakeSlow(uint32_t row, Slot& slot) {
    if (mode_[row] != Mode::Fast) return;
    ++epoch_;
    Count(row, -1);
    mode_[row] = Mode::Slow;
    slot.clock.position = time_[row].position;
    slot.clock.loop = clock_[row].loop;
}

int PlayingTweens::SoleEase() const {
    uint32_t fast = 0;
    for (uint32_t n : fastPerEase_) fast += n;
    for (int kind = 0; kind < kEaseCount; ++kind) {
        if (fast > 0 && fastPerEase_[kind] == fast) return kind;
    }
    return -1;
}

void PlayingTweens::Prepare(double scaled, double unscaled) {
    const size_t count = slot_.size();
    step_.resize(count);
    progress_.resize(count);
    if (const int kind = SoleEase(); kind >= 0) {
        // Every fast row has the same ease: it is applied in the time pass.
        ease_curves::WithCurve(static_cast<host::Ease>(kind), [&](auto curve) {
            TimePass(scaled, unscaled, [curve](float t) { return ease_curves::Clamped(curve, t); });
        });
        return;
    }
    TimePass(scaled, unscaled, [](float t) { return t; });
    EaseByKind();
}

template <class Ease>
void PlayingTweens::TimePass(double scaled, double unscaled, Ease ease) {
    const size_t count = slot_.size();
    const double delta[2] = {scaled, unscaled};
    const Mode* mode = mode_.data();
    const Shape* shapes = shape_.data();
    Timing* times = time_.data();
    Step* steps = step_.data();
    float* progress = progress_.data();
    bool anyRunning = false;
    for (size_t row = 0; row < count; ++row) {
        if (mode[row] != Mode::Fast) {
            steps[row] = Step::Skip;
            continue;
        }
        Timing& time = times[row];
        const Shape shape = shapes[row];
        time.position += delta[shape.ignoreEngineTimeScale ? 1 : 0];
        // The same arithmetic as TweenClock::Locate, so a row gives the values its slot would.
        const double local = time.position - time.delay;
        const double inLoop = local - time.loopStart;
        float t;
        if ((local >= time.end) | (inLoop < 0.0) | (inLoop >= time.duration)) [[unlikely]] {
            if (!Relocate(row, t)) {
                steps[row] = Step::Done;
                continue;
            }
        } else {
            t = static_cast<float>(inLoop * time.inverseDuration);
        }
        // 1 - t backwards, exactly.
        t = time.backwards + t * (1.0f - 2.0f * time.backwards);
        steps[row] = shape.running;
        progress[row] = ease(t);
        anyRunning = true;
    }
    anyRunning_ = anyRunning;
}

// A fast row leaving the loop it was in: its clock finds the next one, or that it has ended.
bool PlayingTweens::Relocate(size_t row, float& t) {
    Timing& time = time_[row];
    TweenClock& clock = clock_[row];
    double loop = 0.0;
    if (!clock.Locate(time.position, loop, t)) return false;
    time.loopStart = clock.loops == 1 ? 0.0 : clock.loop * static_cast<double>(clock.duration);
    const bool backwards = shape_[row].loopType == LoopType::Yoyo && std::fmod(loop, 2.0) >= 1.0;
    time.backwards = backwards ? 1.0f : 0.0f;
    return true;
}

void PlayingTweens::EaseByKind() {
    if (!anyRunning_) return;
    const size_t count = slot_.size();
    // Group the running rows by ease, then one pass per ease.
    byEase_.resize(count);
    uint32_t start[kEaseCount];
    uint32_t end[kEaseCount];
    uint32_t at = 0;
    for (int kind = 0; kind < kEaseCount; ++kind) {
        start[kind] = end[kind] = at;
        at += fastPerEase_[kind];
    }
    for (size_t row = 0; row < count; ++row) {
        if (step_[row] == Step::Write || step_[row] == Step::Running) {
            byEase_[end[static_cast<size_t>(ease_[row])]++] = static_cast<uint32_t>(row);
        }
    }
    const uint32_t* rows = byEase_.data();
    for (int kind = 0; kind < kEaseCount; ++kind) {
        if (start[kind] == end[kind]) continue;
        ease_curves::WithCurve(static_cast<host::Ease>(kind), [&](auto curve) {
            for (uint32_t i = start[kind]; i < end[kind]; ++i) {
                progress_[rows[i]] = ease_curves::Clamped(curve, progress_[rows[i]]);
            }
        });
    }
}

uint32_t PlayingTweens::WritePlain(uint32_t row, uint32_t end, uint32_t& writing) {
    // While no setter changes the list, its columns stay where they are.
    const uint32_t epoch = epoch_;
    const Mode* mode = mode_.data();
    const Step* steps = step_.data();
    const float* eased = progress_.data();
    const glm::vec4* from = from_.data();
    const glm::vec4* to = to_.data();
    Setter* const* setters = setter_.data();
    while (row < end && steps[row] == Step::Write && mode[row] == Mode::Fast) {
        const float e = eased[row];
        const glm::vec4 value = from[row] * (1.0f - e) + to[row] * e;
        writing = row;
        (*setters[row])(value);
        ++row;
        if (epoch_ != epoch) break;
    }
    writing = kNoSlot;
    return row;
}

glm::vec4 PlayingTweens::ShapedValue(uint32_t row) const {
    const TweenClock& clock = clock_[row];
    const Shape shape = shape_[row];
    if (shape.blend == TweenBlend::None) return glm::vec4(0.0f);
    // A single loop stays in loop 0 whatever the clock's loop says.
    const double loop = clock.loops == 1 ? 0.0 : clock.loop;
    const bool incremental = shape.loopType == LoopType::Incremental && loop > 0.0;
    return BlendValue(shape.blend, from_[row], to_[row], incremental, loop, progress_[row],
                      shape.snapping);
}

}  // namespace host::tween_detail
