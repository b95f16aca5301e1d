#include "host/tween/playing_tweens.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "host/tween/ease_curves.h"
#include "host/tween/tween_blend.h"
#include "host/tween/tween_lanes.h"
#include "host/tween/tween_slot.h"

namespace host::tween_detail {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

using tween_lanes::Double2;
using tween_lanes::Float4;
using tween_lanes::Load;
using tween_lanes::Store;

// Written so that eased = 0 gives `from` and eased = 1 gives `to` exactly, as a tween's slot
// blends each lane.
template <class T>
T Blend(T from, T to, T eased) {
    return from * (1.0f - eased) + to * eased;
}

// Yoyo rows run backwards in odd loops: 1 - t, exactly.
template <class T>
T Turned(T t, T backwards) {
    return backwards + t * (1.0f - 2.0f * backwards);
}

// Bits of non-negative doubles, in the doubles' order.
uint64_t Bits(double v) {
    return std::bit_cast<uint64_t>(v);
}
double FromBits(uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// The first position at which the time pass finds a row outside its loop: past the loop that
// starts at `loopStart` or past the last loop's `end`, with the arithmetic of TweenClock::Locate.
// Subtraction rounds monotonically, so every later position is outside too; the answer is a
// few doubles from its estimate and found by bisection between a position inside and one
// outside.
double LeaveAt(double delay, double loopStart, double length, double end) {
    auto outside = [&](double at) {
        const double local = at - delay;
        return local >= end || local - loopStart >= length;
    };
    const double estimate = delay + std::min(end, loopStart + length);
    if (!(estimate > 0.0) || !std::isfinite(estimate)) return estimate;
    uint64_t out = Bits(estimate);
    for (uint64_t step = 1; !outside(FromBits(out)); step *= 2) out += step;
    uint64_t in = out;
    for (uint64_t step = 1; in > 0 && outside(FromBits(in)); step *= 2) {
        out = in;
        in = in > step ? in - step : 0;
    }
    if (outside(FromBits(in))) return FromBits(in);  // outside from the start
    while (out - in > 1) {
        const uint64_t mid = in + (out - in) / 2;
        (outside(FromBits(mid)) ? out : in) = mid;
    }
    return FromBits(out);
}

}  // namespace

void PlayingTweens::Reserve(size_t count) {
    ForEachColumn([count](auto& column) { column.reserve(count); });
    step_.reserve(count);
    progress_.reserve(count);
    first_.reserve(count);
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

// A row that is not fast: the time pass hands it to Relocate, which skips it.
void PlayingTweens::Park(uint32_t row) {
    leave_[row] = -kInfinity;
    running_[row] = Step::Skip;
}

void PlayingTweens::End(uint32_t row) {
    if (mode_[row] == Mode::Ended) return;
    ++epoch_;
    if (mode_[row] == Mode::Fast) Count(row, -1);
    mode_[row] = Mode::Ended;
    Park(row);
    Unlist(row);
    ++ended_;
}

// A row leaving the fast rows while this frame's writes may be under way: it is not written
// from the list, and the engine sees that its clock has already moved.
void PlayingTweens::Unlist(uint32_t row) {
    if (row < step_.size() && step_[row] != Step::Skip) step_[row] = Step::Unlisted;
}

void PlayingTweens::MakeFast(uint32_t row, const Slot& slot, const TweenSetter& setter) {
    ++epoch_;
    if (mode_[row] == Mode::Fast) Count(row, -1);
    mode_[row] = Mode::Fast;
    loops_[row] = slot.clock;
    position_[row] = slot.clock.position;
    delay_[row] = slot.clock.delay;
    inverse_[row] = slot.clock.inverseDuration;
    unscaled_[row] = slot.ignoreEngineTimeScale;
    const bool plain = slot.blend == TweenBlend::Linear && !slot.snapping &&
                       slot.loopType != LoopType::Incremental;
    running_[row] = !plain ? Step::Running : slot.target ? Step::WriteIfTargetAlive : Step::Write;
    shape_[row] = {.loopType = slot.loopType,
                   .blend = slot.blend,
                   .snapping = slot.snapping,
                   .targeted = static_cast<bool>(slot.target)};
    PlaceInLoop(row);
    ease_[row] = slot.ease;
    from_[row] = slot.from.x;
    to_[row] = slot.to.x;
    fromRest_[row] = glm::vec3(slot.from.y, slot.from.z, slot.from.w);
    toRest_[row] = glm::vec3(slot.to.y, slot.to.z, slot.to.w);
    target_[row] = slot.target;
    writer_[row] = setter.Writer();
    capture_[row] = setter.Capture();
    Count(row, 1);
}

// The time pass's view of the loop its clock is in. A single loop stays in loop 0 whatever the
// clock's loop says, as the slot's updates have it.
void PlayingTweens::PlaceInLoop(uint32_t row) {
    const TweenClock& clock = loops_[row];
    const double length = clock.duration;
    const double end = clock.duration <= 0.0f ? -kInfinity
                       : clock.loops < 0      ? kInfinity
                                              : length * clock.loops;
    const double loop = clock.loops == 1 ? 0.0 : clock.loop;
    loopStart_[row] = loop * length;
    leave_[row] = LeaveAt(clock.delay, loopStart_[row], length, end);
    const bool backwards = shape_[row].loopType == LoopType::Yoyo && std::fmod(loop, 2.0) >= 1.0;
    backwards_[row] = backwards ? 1.0f : 0.0f;
}

void PlayingTweens::MakeSlow(uint32_t row, Slot& slot) {
    if (mode_[row] != Mode::Fast) return;
    ++epoch_;
    Count(row, -1);
    mode_[row] = Mode::Slow;
    slot.clock.position = position_[row];
    slot.clock.loop = loops_[row].loop;
    Park(row);
    Unlist(row);
}

void PlayingTweens::Prepare(double scaled, double unscaled) {
    const size_t count = slot_.size();
    step_.resize(count);
    progress_.resize(count);
    first_.resize(count);
    auto pass = [&](auto ease) {
        if (fastUnscaled_ > 0) {
            TimePass<true>(scaled, unscaled, ease);
        } else {
            TimePass<false>(scaled, unscaled, ease);
        }
    };
    if (const int kind = SoleEase(); kind >= 0) {
        // One ease for every fast row: the time pass applies it.
        ease_curves::WithCurve(static_cast<host::Ease>(kind), [&](auto curve) {
            pass([curve](auto t) { return ease_curves::Clamped(curve, t); });
        });
        return;
    }
    pass(nullptr);
    if (!anyRunning_) return;
    EaseByKind();
    BlendFirstLanes();
}

// `ease` eases the progress of every row, or is null for the ease pass to do it.
template <bool AnyUnscaled, class EaseRows>
void PlayingTweens::TimePass(double scaled, double unscaled, EaseRows ease) {
    constexpr bool kEases = !std::is_null_pointer_v<EaseRows>;
    const size_t count = slot_.size();
    std::copy(running_.begin(), running_.end(), step_.begin());
    double* position = position_.data();
    const double* leave = leave_.data();
    const double* loopStart = loopStart_.data();
    const float* delay = delay_.data();
    const float* inverse = inverse_.data();
    const float* backwards = backwards_.data();
    const uint8_t* byUnscaled = unscaled_.data();
    float* progress = progress_.data();
    const float* from = from_.data();
    const float* to = to_.data();
    float* first = first_.data();
    const double rate[] = {scaled, unscaled};
    auto step = [&](size_t row) { return AnyUnscaled ? rate[byUnscaled[row]] : scaled; };
    // Rows that are not fast leave at once, and Relocate leaves them be.
    auto leaving = [&](size_t row) {
        if (running_[row] != Step::Skip && !Relocate(row, progress[row])) step_[row] = Step::Done;
    };
    // The same arithmetic as TweenClock::Locate inside a loop, so a row gives the values its
    // slot would.
    size_t row = 0;
    for (; row + 4 <= count; row += 4) {
        const Double2 low = Load<Double2>(position + row) + Double2{step(row), step(row + 1)};
        const Double2 high =
            Load<Double2>(position + row + 2) + Double2{step(row + 2), step(row + 3)};
        Store(position + row, low);
        Store(position + row + 2, high);
        const Float4 delays = Load<Float4>(delay + row);
        const Float4 inverses = Load<Float4>(inverse + row);
        const Double2 lowT =
            (low - tween_lanes::WidenLow(delays) - Load<Double2>(loopStart + row)) *
            tween_lanes::WidenLow(inverses);
        const Double2 highT =
            (high - tween_lanes::WidenHigh(delays) - Load<Double2>(loopStart + row + 2)) *
            tween_lanes::WidenHigh(inverses);
        Float4 t = tween_lanes::Narrow(lowT, highT);
        const int out = tween_lanes::AtLeast(low, Load<Double2>(leave + row)) |
                        tween_lanes::AtLeast(high, Load<Double2>(leave + row + 2));
        if (out != 0) [[unlikely]] {
            Store(progress + row, t);
            for (size_t r = row; r < row + 4; ++r) {
                if (position[r] >= leave[r]) leaving(r);
            }
            t = Load<Float4>(progress + row);
        }
        if constexpr (kEases) {
            t = ease(Turned(t, Load<Float4>(backwards + row)));
            Store(first + row, Blend(Load<Float4>(from + row), Load<Float4>(to + row), t));
        }
        Store(progress + row, t);
    }
    for (; row < count; ++row) {
        position[row] += step(row);
        const double local = position[row] - static_cast<double>(delay[row]);
        progress[row] =
            static_cast<float>((local - loopStart[row]) * static_cast<double>(inverse[row]));
        if (position[row] >= leave[row]) leaving(row);
        if constexpr (kEases) {
            progress[row] = ease(Turned(progress[row], backwards[row]));
            first[row] = Blend(from[row], to[row], progress[row]);
        }
    }
    anyRunning_ = false;
    for (size_t r = 0; r < count && !anyRunning_; ++r) {
        anyRunning_ = IsRunning(step_[r]);
    }
}

// A fast row leaving the loop it was in: its clock finds the next one, or that it has ended.
bool PlayingTweens::Relocate(size_t row, float& t) {
    double loop = 0.0;
    if (!loops_[row].Locate(position_[row], loop, t)) return false;
    PlaceInLoop(static_cast<uint32_t>(row));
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

namespace {

// Eases rows [row, end), four at a time while four are left.
template <int Kind>
void EaseRun(float* progress, const float* backwards, size_t row, size_t end) {
    ease_curves::WithCurve(static_cast<host::Ease>(Kind), [&](auto curve) {
        for (; row + 4 <= end; row += 4) {
            const Float4 t = Turned(Load<Float4>(progress + row), Load<Float4>(backwards + row));
            Store(progress + row, ease_curves::Clamped(curve, t));
        }
        for (; row < end; ++row) {
            progress[row] = ease_curves::Clamped(curve, Turned(progress[row], backwards[row]));
        }
    });
}

using EaseRunOf = void (*)(float*, const float*, size_t, size_t);
template <size_t... Kinds>
constexpr std::array<EaseRunOf, kEaseCount> EaseRuns(std::index_sequence<Kinds...>) {
    return {&EaseRun<static_cast<int>(Kinds)>...};
}
constexpr auto kEaseRuns = EaseRuns(std::make_index_sequence<kEaseCount>());

}  // namespace

// Rows next to each other with the same ease take it in one loop, four at a time, whether they
// run or not (easing the others costs less than testing them). Where the eases change from
// row to row, the running rows are grouped by ease first.
void PlayingTweens::EaseByKind() {
    const size_t count = slot_.size();
    const host::Ease* ease = ease_.data();
    float* progress = progress_.data();
    const float* backwards = backwards_.data();
    size_t runs = 1;
    for (size_t row = 1; row < count && runs * 8 <= count; ++row) {
        runs += ease[row] != ease[row - 1];
    }
    if (runs * 8 <= count) {
        for (size_t row = 0; row < count;) {
            size_t end = row + 1;
            while (end < count && ease[end] == ease[row]) ++end;
            kEaseRuns[static_cast<size_t>(ease[row])](progress, backwards, row, end);
            row = end;
        }
        return;
    }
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
            byEase_[end[static_cast<size_t>(ease[row])]++] = static_cast<uint32_t>(row);
        }
    }
    const uint32_t* rows = byEase_.data();
    for (int kind = 0; kind < kEaseCount; ++kind) {
        if (start[kind] == end[kind]) continue;
        ease_curves::WithCurve(static_cast<host::Ease>(kind), [&](auto curve) {
            for (uint32_t i = start[kind]; i < end[kind]; ++i) {
                const uint32_t row = rows[i];
                progress[row] = ease_curves::Clamped(curve, Turned(progress[row], backwards[row]));
            }
        });
    }
}

void PlayingTweens::BlendFirstLanes() {
    const size_t count = slot_.size();
    const float* eased = progress_.data();
    const float* from = from_.data();
    const float* to = to_.data();
    float* first = first_.data();
    size_t row = 0;
    for (; row + 4 <= count; row += 4) {
        Store(first + row,
              Blend(Load<Float4>(from + row), Load<Float4>(to + row), Load<Float4>(eased + row)));
    }
    for (; row < count; ++row) first[row] = Blend(from[row], to[row], eased[row]);
}

uint32_t PlayingTweens::WritePlain(uint32_t row, uint32_t end, uint32_t& writing) {
    // Most rows that start no run (delayed calls waiting, rows with more to check) are told
    // by their step alone.
    if (row >= end || (step_[row] != Step::Write && step_[row] != Step::WriteIfTargetAlive)) {
        writing = kNoSlot;
        return row;
    }
    // While no setter changes the list, its columns stay where they are.
    PlainRun run{.step = step_.data(),
                 .eased = progress_.data(),
                 .first = first_.data(),
                 .fromRest = fromRest_.data(),
                 .toRest = toRest_.data(),
                 .target = target_.data(),
                 .writer = writer_.data(),
                 .capture = capture_.data(),
                 .end = end,
                 .epoch = &epoch_,
                 .startEpoch = epoch_,
                 .writing = &writing};
    while (row < end && epoch_ == run.startEpoch && run.Plain(row)) {
        row = writer_[row](run, row);
    }
    writing = kNoSlot;
    return row;
}

glm::vec4 PlayingTweens::Value(uint32_t row) const {
    const TweenClock& clock = loops_[row];
    const Shape shape = shape_[row];
    if (shape.blend == TweenBlend::None) return glm::vec4(0.0f);
    // A single loop stays in loop 0 whatever the clock's loop says.
    const double loop = clock.loops == 1 ? 0.0 : clock.loop;
    const bool incremental = shape.loopType == LoopType::Incremental && loop > 0.0;
    return BlendValue(shape.blend, glm::vec4(from_[row], fromRest_[row]),
                      glm::vec4(to_[row], toRest_[row]), incremental, loop, progress_[row],
                      shape.snapping);
}

}  // namespace host::tween_detail
