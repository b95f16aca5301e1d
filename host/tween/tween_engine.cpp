#include "host/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "host/core/log.h"
#include "host/tween/tween_blend.h"

namespace host {

using tween_detail::kNoSlot;
using tween_detail::SlotKind;

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

float SaneDelta(float dt) {
    return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
}

// Splits a time within a looping timeline into the loop it falls in and the time inside that
// loop. A time on a loop boundary belongs to the loop it ends, so the next loop's start is
// reached only once time moves past it.
double SplitLoop(double local, double loopLength, double& inner) {
    if (local <= 0.0) {
        inner = 0.0;
        return 0.0;
    }
    double loop = std::ceil(local / loopLength) - 1.0;
    inner = std::clamp(local - loop * loopLength, 0.0, loopLength);
    return loop;
}

}  // namespace

// While any engine call that walks the pool or runs callbacks is under way, ended tweens keep
// their slots; the outermost one hands them back to the pool.
class TweenEngine::BusyScope {
  public:
    explicit BusyScope(TweenEngine& engine) : engine_(engine) { ++engine_.busy_; }
    ~BusyScope() {
        if (--engine_.busy_ == 0) engine_.FlushReleases();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    TweenEngine& engine_;
};

namespace {
// Every engine made in this process, by number minus one; an entry is null once its engine is
// gone. Main thread only, like the engines.
std::vector<TweenEngine*>& Engines() {
    static std::vector<TweenEngine*> engines;
    return engines;
}
}  // namespace

TweenEngine::TweenEngine() {
    Engines().push_back(this);
    id_ = static_cast<uint32_t>(Engines().size());
}

TweenEngine::~TweenEngine() {
    Engines()[id_ - 1] = nullptr;
}

TweenEngine* TweenEngine::FromId(uint32_t id) {
    return id > 0 && id <= Engines().size() ? Engines()[id - 1] : nullptr;
}

void TweenEngine::SetGlobalTimeScale(float scale) {
    globalTimeScale_ = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

void TweenEngine::Reserve(size_t count) {
    while (capacity_ < count) {
        blocks_.push_back(std::make_unique<Slot[]>(kBlockSize));
        setterBlocks_.push_back(std::make_unique<tween_detail::TweenSetter[]>(kBlockSize));
        for (uint32_t i = 0; i < kBlockSize; ++i) free_.push_back(capacity_ + kBlockSize - 1 - i);
        capacity_ += kBlockSize;
    }
    rows_.Reserve(count);
    released_.reserve(count);
    releasing_.reserve(count);
}

uint32_t TweenEngine::Allocate(SlotKind kind) {
    if (free_.empty()) Reserve(capacity_ + kBlockSize);
    uint32_t index = free_.back();
    free_.pop_back();
    Slot& slot = At(index);
    uint32_t generation = slot.generation;
    slot.~Slot();
    new (&slot) Slot();
    slot.generation = generation;
    slot.kind = kind;
    slot.ease = defaultEase_;
    slot.live = true;
    slot.fresh = advancing_ || frameOpen_;
    slot.row = rows_.Add(index);
    return index;
}

TweenEngine::Slot* TweenEngine::Find(const Tween& tween) {
    if (tween.engine_ != id_ || tween.index_ >= capacity_) return nullptr;
    Slot& slot = At(tween.index_);
    return slot.live && slot.generation == tween.generation_ ? &slot : nullptr;
}

const TweenEngine::Slot* TweenEngine::Find(const Tween& tween) const {
    return const_cast<TweenEngine*>(this)->Find(tween);
}

uint32_t TweenEngine::RootOf(uint32_t index) const {
    while (At(index).parent != kNoSlot) index = At(index).parent;
    return index;
}

bool TweenEngine::Contains(uint32_t root, ObjectId target) const {
    const Slot& slot = At(root);
    if (slot.target == target) return true;
    for (uint32_t c = slot.firstChild; c != kNoSlot; c = At(c).next) {
        if (Contains(c, target)) return true;
    }
    return false;
}

double TweenEngine::Length(const Slot& slot) const {
    if (slot.kind == SlotKind::Callback) return 0.0;
    if (slot.clock.loops < 0 && slot.clock.duration > 0.0f) return kForever;
    return static_cast<double>(slot.clock.delay) +
           static_cast<double>(slot.clock.duration) * std::max(slot.clock.loops, 1);
}

// ---- advancing -------------------------------------------------------------------------------

namespace {

enum class Step { Running, Done, TargetGone, Ended };

inline void Write(tween_detail::Slot& slot, tween_detail::TweenSetter& set, double loop, float t) {
    const bool backwards = slot.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) >= 1.0;
    const float eased = Evaluate(slot.ease, backwards ? 1.0f - t : t);
    const bool incremental = slot.loopType == LoopType::Incremental && loop > 0.0;
    set(tween_detail::BlendValue(slot.blend, slot.from, slot.to, incremental, loop, eased,
                                 slot.snapping));
}

// Moves a value tween or delayed call to `position` (its delay included): reads its start value
// when it starts and writes its value. Stopping it is left to the caller.
Step StepTween(tween_detail::Slot& slot, tween_detail::TweenSetter& set, double position) {
    slot.clock.position = position;
    if (position < slot.clock.delay) return Step::Running;
    if (slot.target && !objects::IsAlive(slot.target)) return Step::TargetGone;
    if (!slot.started) {
        slot.started = true;
        if (slot.clock.duration > 0.0f) slot.clock.inverseDuration = 1.0f / slot.clock.duration;
        if (slot.blend != TweenBlend::None) {
            slot.from = slot.get();
            if (!slot.live) return Step::Ended;
        }
    }
    double loop = 0.0;
    float t = 1.0f;
    const bool running = slot.clock.Locate(position, loop, t);
    if (slot.blend != TweenBlend::None) {
        Write(slot, set, loop, t);
        if (!slot.live) return Step::Ended;
    }
    return running ? Step::Running : Step::Done;
}

}  // namespace

void TweenEngine::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
    if (advancing_) {
        Log::Error("Tween: the tween clock cannot be advanced from inside its own advance");
        return;
    }
    const double scaled = static_cast<double>(SaneDelta(scaledDeltaTime)) * globalTimeScale_;
    const double unscaled = static_cast<double>(SaneDelta(unscaledDeltaTime)) * globalTimeScale_;
    BusyScope busy(*this);
    advancing_ = true;
    rows_.Prepare(scaled, unscaled);
    const uint32_t prepared = static_cast<uint32_t>(rows_.Size());
    // Tweens created by callbacks join the end of the list and get their first update in this
    // same pass.
    for (uint32_t row = 0; row < rows_.Size(); ++row) {
        if (row < prepared) {
            const uint32_t after = rows_.WritePlain(row, prepared, writingRow_);
            if (after != row) {
                row = after - 1;
                FinishWrite(row);
                continue;
            }
            if (rows_.Runs(row)) {
                WriteFast(row);
                continue;
            }
        }
        if (rows_.ModeOf(row) == Rows::Mode::Ended) continue;
        // A fast row whose last loop ends now, or one a callback changed earlier in this pass:
        // its slot takes over, with the time the time pass already counted.
        const bool moved = row < prepared && rows_.StepOf(row) != Rows::Step::Skip;
        rows_.MakeSlow(row, At(rows_.SlotOf(row)));
        UpdateSlow(row, moved ? 0.0 : scaled, moved ? 0.0 : unscaled);
    }
    deferredCompletions_ = 0;
    advancing_ = false;
    frameOpen_ = false;
    if (busy_ == 1) rows_.Compact([this](uint32_t slot, uint32_t row) { At(slot).row = row; });
}

void TweenEngine::WriteFast(uint32_t row) {
    if (rows_.StepOf(row) != Rows::Step::Write) {
        if (rows_.HasTarget(row) && !objects::IsAlive(rows_.Target(row))) {
            End(rows_.SlotOf(row), false);
            return;
        }
        if (!rows_.HasValue(row)) return;
    }
    const glm::vec4 value = rows_.Value(row);
    writingRow_ = row;
    SetterAt(rows_.SlotOf(row))(value);
    writingRow_ = kNoSlot;
    FinishWrite(row);
}

void TweenEngine::FinishWrite(uint32_t row) {
    if (deferredCompletions_ == 0) return;
    // A setter asked for its own tween's completion.
    const uint32_t index = rows_.SlotOf(row);
    if (At(index).live && At(index).completeRequested) CompleteRoot(index);
}

// A slow row's update through its slot; a tween that has started and runs on turns fast.
void TweenEngine::UpdateSlow(uint32_t row, double scaled, double unscaled) {
    const uint32_t index = rows_.SlotOf(row);
    Slot& slot = At(index);
    double dt = slot.fresh ? 0.0 : (slot.ignoreEngineTimeScale ? unscaled : scaled);
    slot.fresh = false;
    slot.updating = true;
    Status status;
    if (slot.kind == SlotKind::Tween) {
        Step step = StepTween(slot, SetterAt(index), slot.clock.position + dt);
        if (step == Step::TargetGone) End(index, false);
        status = step == Step::Running ? Status::Running
                 : step == Step::Done  ? Status::Done
                                       : Status::Stopped;
    } else {
        status = GotoSequence(index, slot.clock.position + dt, index);
    }
    slot.updating = false;
    if (status == Status::Done) {
        End(index, true);
    } else if (status == Status::Running && slot.live) {
        if (slot.completeRequested) {
            CompleteRoot(index);
        } else if (slot.kind == SlotKind::Tween && slot.started) {
            rows_.MakeFast(row, slot, SetterAt(index));
        }
    }
}

double TweenEngine::Position(const Slot& slot) const {
    const bool fast = slot.row != kNoSlot && rows_.ModeOf(slot.row) == Rows::Mode::Fast;
    return fast ? rows_.Position(slot.row) : slot.clock.position;
}

void TweenEngine::Settle(Slot& slot) {
    if (slot.row != kNoSlot && rows_.ModeOf(slot.row) == Rows::Mode::Fast) {
        rows_.MakeSlow(slot.row, slot);
    }
}

TweenEngine::Status TweenEngine::Goto(uint32_t index, double position, uint32_t root) {
    Slot& slot = At(index);
    if (slot.kind == SlotKind::Sequence) return GotoSequence(index, position, root);
    switch (StepTween(slot, SetterAt(index), position)) {
        case Step::Running:
            return Status::Running;
        case Step::Done:
            return Status::Done;
        case Step::TargetGone:
            End(root, false);
            return Status::Stopped;
        case Step::Ended:
            return Status::Stopped;
    }
    return Status::Stopped;
}

TweenEngine::Status TweenEngine::GotoSequence(uint32_t index, double position, uint32_t root) {
    Slot& slot = At(index);
    const double old = slot.clock.position;
    slot.clock.position = position;
    if (position < slot.clock.delay) return Status::Running;
    if (slot.target && !objects::IsAlive(slot.target)) {
        End(root, false);
        return Status::Stopped;
    }
    const bool first = !slot.started;
    slot.started = true;
    const double loopLength = slot.clock.duration;
    if (loopLength <= 0.0) {
        // An empty timeline ends on its first update, whatever its loops say.
        if (first && RunRange(index, 0.0, 0.0, true, root) == Status::Stopped) {
            return Status::Stopped;
        }
        return Status::Done;
    }
    const double total =
        slot.clock.loops < 0 ? kForever : loopLength * std::max(slot.clock.loops, 1);
    const double oldLocal = first ? 0.0 : std::max(old - slot.clock.delay, 0.0);
    double newLocal = position - slot.clock.delay;
    const bool done = newLocal >= total;
    if (done) newLocal = total;
    double fromInner = 0.0;
    double toInner = 0.0;
    const double fromLoop = SplitLoop(oldLocal, loopLength, fromInner);
    const double toLoop = SplitLoop(newLocal, loopLength, toInner);
    for (double loop = fromLoop; loop <= toLoop; loop += 1.0) {
        const bool firstLoop = loop == fromLoop;
        if (!firstLoop) RestartLoop(index);
        const double a = firstLoop ? fromInner : 0.0;
        const double b = loop == toLoop ? toInner : loopLength;
        if (RunRange(index, a, b, !firstLoop || first, root) == Status::Stopped) {
            return Status::Stopped;
        }
    }
    return done ? Status::Done : Status::Running;
}

void TweenEngine::RestartLoop(uint32_t sequence) {
    for (uint32_t c = At(sequence).firstChild; c != kNoSlot; c = At(c).next) {
        Slot& child = At(c);
        child.clock.position = 0.0;
        child.completed = false;
        if (child.kind == SlotKind::Sequence) {
            // Its start value is in its children; it starts over like a new timeline.
            child.started = false;
            RestartLoop(c);
        }
    }
}

// Moves a sequence's elements from time `from` to `to` of its current loop. Time stops at every
// element's start and end and at every callback, in time order, and at each stop the elements
// that sit there are handled in the order they were added; so callbacks run once each and in
// order however much time one frame spans, and each child starts from what the elements before
// it left.
TweenEngine::Status TweenEngine::RunRange(uint32_t sequence, double from, double to,
                                          bool includeFrom, uint32_t root) {
    double at = from;
    bool inclusive = includeFrom;
    auto inRange = [&](double time) {
        return (time > at || (inclusive && time == at)) && time <= to;
    };
    auto move = [&](uint32_t c, double time) {
        Slot& child = At(c);
        // At its end a child gets exactly its own length, whatever rounding its place on the
        // timeline took.
        const double local = time >= child.end ? Length(child) : time - child.start;
        Status status = Goto(c, local, root);
        if (status == Status::Done) {
            child.completed = true;
            if (child.onComplete) {
                // The element stays live, so its callback may set a new one on it: run it from
                // here, where that cannot destroy it mid-call, and keep it unless replaced.
                InplaceFunction<void()> callback = std::move(child.onComplete);
                callback();
                if (!child.onComplete) child.onComplete = std::move(callback);
                if (!At(root).live) return Status::Stopped;
            }
        }
        return status;
    };
    while (true) {
        double stop = kForever;
        for (uint32_t c = At(sequence).firstChild; c != kNoSlot; c = At(c).next) {
            const Slot& child = At(c);
            if (inRange(child.start)) stop = std::min<double>(stop, child.start);
            if (child.kind != SlotKind::Callback && inRange(child.end)) {
                stop = std::min<double>(stop, child.end);
            }
        }
        if (stop == kForever) break;
        // Elements already running reach the stop first.
        for (uint32_t c = At(sequence).firstChild; c != kNoSlot; c = At(c).next) {
            const Slot& child = At(c);
            if (child.kind == SlotKind::Callback || child.completed) continue;
            if (child.start < stop && child.end > stop) {
                if (move(c, stop) == Status::Stopped) return Status::Stopped;
            }
        }
        for (uint32_t c = At(sequence).firstChild; c != kNoSlot; c = At(c).next) {
            Slot& child = At(c);
            if (child.kind == SlotKind::Callback) {
                if (child.start == stop && child.onComplete) {
                    child.onComplete();
                    if (!At(root).live) return Status::Stopped;
                }
            } else if (!child.completed && (child.start == stop || child.end == stop)) {
                if (move(c, stop) == Status::Stopped) return Status::Stopped;
            }
        }
        at = stop;
        inclusive = false;
    }
    for (uint32_t c = At(sequence).firstChild; c != kNoSlot; c = At(c).next) {
        const Slot& child = At(c);
        if (child.kind == SlotKind::Callback || child.completed) continue;
        if (child.start < to && child.end > to) {
            if (move(c, to) == Status::Stopped) return Status::Stopped;
        }
    }
    return Status::Running;
}

// ---- ending ----------------------------------------------------------------------------------

void TweenEngine::Kill(uint32_t index, bool complete) {
    uint32_t root = RootOf(index);
    Slot& slot = At(root);
    if (!slot.live) return;
    if (!complete) {
        End(root, false);
    } else if (slot.updating || (slot.row != kNoSlot && slot.row == writingRow_)) {
        // Completing from inside its own update: finish this update first.
        slot.completeRequested = true;
        ++deferredCompletions_;
        rows_.Touch();
    } else {
        CompleteRoot(root);
    }
}

void TweenEngine::CompleteRoot(uint32_t root) {
    BusyScope busy(*this);
    Slot& slot = At(root);
    Settle(slot);
    if (slot.clock.loops < 0 && slot.clock.duration > 0.0f) {
        // For ever ends with the loop under way.
        double inner = 0.0;
        double loop = SplitLoop(std::max(slot.clock.position - slot.clock.delay, 0.0),
                                slot.clock.duration, inner);
        slot.clock.loops = static_cast<int>(std::min(loop + 1.0, 2.0e9));
    }
    slot.fresh = false;
    slot.updating = true;
    slot.completeRequested = false;
    Status status = Goto(root, Length(slot), root);
    slot.updating = false;
    if (status != Status::Stopped && slot.live) End(root, true);
}

void TweenEngine::End(uint32_t root, bool runCompletion) {
    Slot& slot = At(root);
    if (!slot.live) return;
    BusyScope busy(*this);
    MarkEnded(root);
    released_.push_back(root);
    // The slot keeps its callables until the pool takes it back, so the callback may run from
    // here whatever it creates or kills.
    if (runCompletion && slot.onComplete) slot.onComplete();
    RunKillCallbacks(root);
}

void TweenEngine::RunKillCallbacks(uint32_t index) {
    for (uint32_t c = At(index).firstChild; c != kNoSlot; c = At(c).next) RunKillCallbacks(c);
    Slot& slot = At(index);
    if (slot.onKill) slot.onKill();
}

void TweenEngine::MarkEnded(uint32_t index) {
    Slot& slot = At(index);
    slot.live = false;
    ++slot.generation;
    if (slot.row != kNoSlot) {
        rows_.End(slot.row);
        slot.row = kNoSlot;
    }
    for (uint32_t c = slot.firstChild; c != kNoSlot; c = At(c).next) MarkEnded(c);
}

void TweenEngine::Release(uint32_t index) {
    Slot& slot = At(index);
    for (uint32_t c = slot.firstChild; c != kNoSlot;) {
        uint32_t next = At(c).next;
        Release(c);
        c = next;
    }
    slot.firstChild = slot.lastChild = kNoSlot;
    slot.get.Reset();
    SetterAt(index).Reset();
    slot.onComplete.Reset();
    slot.onKill.Reset();
    free_.push_back(index);
}

void TweenEngine::FlushReleases() {
    // Slots return to the pool only once they have left the active list, so that no index is
    // listed twice. The callables' destructors may end more tweens; the loop releases those too.
    ++busy_;
    while (!released_.empty()) {
        releasing_.swap(released_);
        for (uint32_t root : releasing_) Release(root);
        releasing_.clear();
    }
    --busy_;
}

int TweenEngine::KillTweensOf(ObjectId target, bool complete) {
    if (!target) return 0;
    BusyScope busy(*this);
    int count = 0;
    // Completion callbacks may add tweens to the list; those are not the target's tweens now.
    const uint32_t size = static_cast<uint32_t>(rows_.Size());
    for (uint32_t row = 0; row < size; ++row) {
        if (rows_.ModeOf(row) == Rows::Mode::Ended) continue;
        const uint32_t index = rows_.SlotOf(row);
        if (!Contains(index, target)) continue;
        Kill(index, complete);
        ++count;
    }
    return count;
}

void TweenEngine::KillAll(bool complete) {
    BusyScope busy(*this);
    const uint32_t size = static_cast<uint32_t>(rows_.Size());
    for (uint32_t row = 0; row < size; ++row) {
        if (rows_.ModeOf(row) != Rows::Mode::Ended) Kill(rows_.SlotOf(row), complete);
    }
}

bool TweenEngine::IsTweening(ObjectId target) const {
    if (!target) return false;
    for (uint32_t row = 0; row < rows_.Size(); ++row) {
        if (rows_.ModeOf(row) != Rows::Mode::Ended && Contains(rows_.SlotOf(row), target)) {
            return true;
        }
    }
    return false;
}

size_t TweenEngine::PlayingCount() const {
    return rows_.Playing();
}

// ---- sequences -------------------------------------------------------------------------------

Sequence TweenEngine::CreateSequence() {
    uint32_t index = Allocate(SlotKind::Sequence);
    return Sequence(id_, index, At(index).generation);
}

bool TweenEngine::AddToSequence(const Sequence& sequence, const Tween& tween, float start) {
    Slot* parent = Find(sequence);
    Slot* child = Find(tween);
    if (!parent || !child) return false;
    uint32_t parentIndex = sequence.index_;
    uint32_t childIndex = tween.index_;
    bool cycle = false;
    for (uint32_t p = parentIndex; p != kNoSlot; p = At(p).parent) cycle = cycle || p == childIndex;
    // A sequence inside another has its place on that timeline fixed: it takes no more.
    if (parent->started || parent->parent != kNoSlot || child->parent != kNoSlot ||
        child->started || child->clock.position > 0.0 || cycle) {
        Log::Warning(
            "Tween: a sequence takes only new tweens before it has started or been nested; the "
            "tween was not added");
        return false;
    }
    if (child->clock.loops < 0) child->clock.loops = 1;
    // The sequence plays it from now on.
    rows_.End(child->row);
    child->row = kNoSlot;
    child->parent = parentIndex;
    child->start = std::max(start, 0.0f);
    if (parent->lastChild == kNoSlot) {
        parent->firstChild = childIndex;
    } else {
        At(parent->lastChild).next = childIndex;
    }
    parent->lastChild = childIndex;
    parent->lastAddedStart = child->start;
    // The end in the same float as the timeline's length, so that the last element ends
    // exactly when the sequence does.
    child->end = static_cast<float>(static_cast<double>(child->start) + Length(*child));
    parent->clock.duration = std::max(parent->clock.duration, child->end);
    return true;
}

uint32_t TweenEngine::AddCallback(const Sequence& sequence, float time) {
    if (!Find(sequence)) return kNoSlot;
    uint32_t index = Allocate(SlotKind::Callback);
    if (!AddToSequence(sequence, HandleOf(index), time)) {
        End(index, false);
        return kNoSlot;
    }
    return index;
}

// ---- handles ---------------------------------------------------------------------------------

TweenEngine* Tween::Owner() const {
    return TweenEngine::FromId(engine_);
}

tween_detail::Slot* Tween::LiveSlot() const {
    TweenEngine* engine = Owner();
    return engine ? engine->Find(*this) : nullptr;
}

tween_detail::Slot* Tween::EditSlot() const {
    TweenEngine* engine = Owner();
    tween_detail::Slot* slot = engine ? engine->Find(*this) : nullptr;
    if (slot) engine->Settle(*slot);
    return slot;
}

bool Tween::IsActive() const {
    return LiveSlot() != nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (auto* slot = EditSlot()) slot->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* slot = EditSlot()) {
        if (slot->parent != tween_detail::kNoSlot) {
            Log::Warning("Tween: the loops of a tween inside a sequence are fixed once added");
            return *this;
        }
        slot->clock.loops = loops < 0 ? -1 : std::max(loops, 1);
        slot->loopType = type;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* slot = LiveSlot()) {
        if (slot->parent != tween_detail::kNoSlot || slot->started || slot->clock.position > 0.0) {
            Log::Warning(
                "Tween: a delay can be set only before the tween starts, outside sequences");
            return *this;
        }
        slot->clock.delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween Tween::SetIgnoreEngineTimeScale(bool ignore) const {
    if (auto* slot = EditSlot()) slot->ignoreEngineTimeScale = ignore;
    return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
    if (auto* slot = EditSlot()) slot->snapping = snapping;
    return *this;
}

Tween Tween::SetTarget(ObjectId target) const {
    if (auto* slot = EditSlot()) slot->target = target;
    return *this;
}

void Tween::Kill(bool complete) const {
    if (LiveSlot()) Owner()->Kill(index_, complete);
}

float Tween::Duration() const {
    const auto* slot = LiveSlot();
    return slot ? slot->clock.duration : 0.0f;
}

double Tween::Elapsed() const {
    const auto* slot = LiveSlot();
    return slot ? Owner()->Position(*slot) : 0.0;
}

Sequence Sequence::Append(Tween tween) const {
    if (auto* slot = LiveSlot()) {
        Owner()->AddToSequence(*this, tween, slot->clock.duration);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (auto* slot = LiveSlot()) {
        Owner()->AddToSequence(*this, tween, slot->lastAddedStart);
    }
    return *this;
}

Sequence Sequence::Insert(float time, Tween tween) const {
    if (TweenEngine* engine = Owner()) engine->AddToSequence(*this, tween, time);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (auto* slot = LiveSlot()) {
        if (slot->started || slot->parent != tween_detail::kNoSlot) {
            Log::Warning("Tween: a sequence takes no interval once it has started or been nested");
            return *this;
        }
        slot->lastAddedStart = slot->clock.duration;
        slot->clock.duration += seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Sequence Sequence::SetLoops(int loops) const {
    Tween::SetLoops(loops, LoopType::Restart);
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence Sequence::SetIgnoreEngineTimeScale(bool ignore) const {
    Tween::SetIgnoreEngineTimeScale(ignore);
    return *this;
}

Sequence Sequence::SetTarget(ObjectId target) const {
    Tween::SetTarget(target);
    return *this;
}

}  // namespace host
