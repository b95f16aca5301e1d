#include "host/tween/playing_tweens.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/tween/ease_curves.h"
#include "host/tween/tween_blend.h"
#include "host/tween/tween_slot.h"

namespace host::tween_detail {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Two doubles at once, as the time pass takes its rows.
using Double2 = double __attribute__((vector_size(16)));
using Float2 = float __attribute__((vector_size(8)));

// Yoyo rows run backwards in odd loops: 1 - t, exactly.
template <class Curve>
float Eased(Curve curve, float t, float backwards) {
    return ease_curves::Clamped(curve, backwards + t * (1.0f - 2.0f * backwards));
}

Double2 Load(const double* at) {
    Double2 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

Double2 Load(const float* at) {
    Float2 v;
    std::memcpy(&v, at, sizeof v);
    return __builtin_convertvector(v, Double2);
}

void Store(double* at, Double2 v) {
    std::memcpy(at, &v, sizeof v);
}

}  // namespace

void PlayingTweens::Reserve(size_t count) {
    ForEachColumn([count](auto& column) { column.reserve(count); });
    step_.reserve(count);
    progress_.reserve(count);
    byEase_.reserve(count);
}

uint32_t PlayingTweens::Add(uint32_t slot) {
    ++epoch_;
    ForEachColumn([](auto& column) { column.emplace_back(); });
    const auto row = static_cast<uint32_t>(slot_.size() - 1);
    slot_[row] = slot;
    mode_[row] = Mode::Slow;
    Park(row);
    return row;
}

// A row that is not fast: the time pass leaves it where it is and hands it to Relocate, which
// skips it.
void PlayingTweens::Park(uint32_t row) {
    end_[row] = -kInfinity;
    scaledRate_[row] = 0.0f;
    unscaledRate_[row] = 0.0f;
    running_[row] = Step::Skip;
}

void PlayingTweens::End(uint32_t row) {
    if (mode_[row] == Mode::Ended) return;
    ++epoch_;
    if (mode_[row] == Mode::Fast) Count(row, -1);
    mode_[row] = Mode::Ended;
    Park(row);
    ++ended_;
}

void PlayingTweens::MakeFast(uint32_t row, const Slot& slot, Setter& setter) {
    ++epoch_;
    if (mode_[row] == Mode::Fast) Count(row, -1);
    mode_[row] = Mode::Fast;
    const TweenClock& clock = slot.clock;
    clock_[row] = clock;
    const double length = clock.duration;
    position_[row] = clock.position;
    delay_[row] = clock.delay;
    loopStart_[row] = clock.loops == 1 ? 0.0 : clock.loop * length;
    end_[row] = clock.duration <= 0.0f ? -kInfinity
                : clock.loops < 0      ? kInfinity
                                       : length * clock.loops;
    length_[row] = clock.duration;
    inverse_[row] = clock.inverseDuration;
    scaledRate_[row] = slot.ignoreEngineTimeScale ? 0.0f : 1.0f;
    unscaledRate_[row] = slot.ignoreEngineTimeScale ? 1.0f : 0.0f;
    const bool backwards = slot.loopType == LoopType::Yoyo && std::fmod(clock.loop, 2.0) >= 1.0;
    backwards_[row] = backwards ? 1.0f : 0.0f;
    const bool plain = slot.blend == TweenBlend::Linear && !slot.snapping &&
                       slot.loopType != LoopType::Incremental;
    running_[row] = !plain ? Step::Running : slot.target ? Step::WriteIfTargetAlive : Step::Write;
    shape_[row] = {.loopType = slot.loopType,
                   .blend = slot.blend,
                   .snapping = slot.snapping,
                   .targeted = static_cast<bool>(slot.target),
                   .plain = plain};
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
    slot.clock.position = position_[row];
    slot.clock.loop = clock_[row].loop;
    Park(row);
}

void PlayingTweens::Prepare(double scaled, double unscaled) {
    const size_t count = slot_.size();
    step_.resize(count);
    progress_.resize(count);
    TimePass(scaled, unscaled);
    if (!anyRunning_) return;
    if (const int kind = SoleEase(); kind >= 0) {
        EaseAll(static_cast<host::Ease>(kind));
    } else {
        EaseByKind();
    }
}

void PlayingTweens::TimePass(double scaled, double unscaled) {
    const size_t count = slot_.size();
    std::copy(running_.begin(), running_.end(), step_.begin());
    double* position = position_.data();
    const double* loopStart = loopStart_.data();
    const double* end = end_.data();
    const float* delay = delay_.data();
    const float* length = length_.data();
    const float* inverse = inverse_.data();
    const float* scaledRate = scaledRate_.data();
    const float* unscaledRate = unscaledRate_.data();
    float* progress = progress_.data();
    const Double2 zero = {0.0, 0.0};
    // Parked rows leave at once and stay as they are.
    auto leaving = [&](size_t row) {
        if (running_[row] != Step::Skip && !Relocate(row, progress[row])) step_[row] = Step::Done;
    };
    // The same arithmetic as TweenClock::Locate inside a loop, so a row gives the values its
    // slot would; x * 1 + y * 0 is x exactly.
    size_t row = 0;
    for (; row + 2 <= count; row += 2) {
        const Double2 at = Load(position + row) +
                           (scaled * Load(scaledRate + row) + unscaled * Load(unscaledRate + row));
        Store(position + row, at);
        const Double2 local = at - Load(delay + row);
        const Double2 inLoop = local - Load(loopStart + row);
        const auto odd =
            (local >= Load(end + row)) | (inLoop < zero) | (inLoop >= Load(length + row));
        const Double2 t = inLoop * Load(inverse + row);
        progress[row] = static_cast<float>(t[0]);
        progress[row + 1] = static_cast<float>(t[1]);
        if (odd[0] | odd[1]) [[unlikely]] {
            for (size_t r = row; r < row + 2; ++r) {
                if (odd[r - row]) leaving(r);
            }
        }
    }
    for (; row < count; ++row) {
        position[row] += scaled * static_cast<double>(scaledRate[row]) +
                         unscaled * static_cast<double>(unscaledRate[row]);
        const double local = position[row] - static_cast<double>(delay[row]);
        const double inLoop = local - loopStart[row];
        progress[row] = static_cast<float>(inLoop * static_cast<double>(inverse[row]));
        if (local >= end[row] || inLoop < 0.0 || inLoop >= static_cast<double>(length[row])) {
            leaving(row);
        }
    }
    anyRunning_ = false;
    for (size_t r = 0; r < count && !anyRunning_; ++r) {
        anyRunning_ = IsRunning(step_[r]);
    }
}

// A fast row leaving the loop it was in: its clock finds the next one, or that it has ended.
bool PlayingTweens::Relocate(size_t row, float& t) {
    TweenClock& clock = clock_[row];
    double loop = 0.0;
    if (!clock.Locate(position_[row], loop, t)) return false;
    loopStart_[row] = clock.loops == 1 ? 0.0 : clock.loop * static_cast<double>(length_[row]);
    const bool backwards = shape_[row].loopType == LoopType::Yoyo && std::fmod(loop, 2.0) >= 1.0;
    backwards_[row] = backwards ? 1.0f : 0.0f;
    return true;
}

int PlayingTweens::SoleEase() const {
    uint32_t fast = 0;
    for (uint32_t n : fastPerEase_) fast += n;
    for (int kind = 0; kind < kEaseCount; ++kind) {
        if (fast > 0 && fastPerEase_[kind] == fast) return kind;
    }
    return -1;
}

void PlayingTweens::EaseAll(host::Ease ease) {
    const size_t count = slot_.size();
    float* progress = progress_.data();
    const float* backwards = backwards_.data();
    ease_curves::WithCurve(ease, [&](auto curve) {
        for (size_t row = 0; row < count; ++row) {
            progress[row] = Eased(curve, progress[row], backwards[row]);
        }
    });
}

void PlayingTweens::EaseByKind() {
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
        if (IsRunning(step_[row])) {
            byEase_[end[static_cast<size_t>(ease_[row])]++] = static_cast<uint32_t>(row);
        }
    }
    const uint32_t* rows = byEase_.data();
    float* progress = progress_.data();
    const float* backwards = backwards_.data();
    for (int kind = 0; kind < kEaseCount; ++kind) {
        if (start[kind] == end[kind]) continue;
        ease_curves::WithCurve(static_cast<host::Ease>(kind), [&](auto curve) {
            for (uint32_t i = start[kind]; i < end[kind]; ++i) {
                const uint32_t row = rows[i];
                progress[row] = Eased(curve, progress[row], backwards[row]);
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
    const ObjectId* targets = target_.data();
    Setter* const* setters = setter_.data();
    auto plain = [&](uint32_t r) {
        return mode[r] == Mode::Fast &&
               (steps[r] == Step::Write ||
                (steps[r] == Step::WriteIfTargetAlive && objects::IsAlive(targets[r])));
    };
    while (row < end && plain(row)) {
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
