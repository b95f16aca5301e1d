#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/object.h"
#include "host/tween/ease.h"
#include "host/tween/playing_tweens.h"
#include "host/tween/tween.h"
#include "host/tween/tween_slot.h"
#include "host/tween/tween_value.h"

namespace host {

class Engine;

template <class Get>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<std::decay_t<Get>&>>;

// The tween clock: tweens, sequences and delayed calls, advanced once per frame by the engine.
// Tweens live in a pool; once it is warm, creating tweens and advancing them allocates nothing
// as long as their callables fit the pool's inline storage (a few captures each). Started tweens
// advance from a list kept column by column (playing_tweens.h), in creation order.
//
// Time: each advance moves a tween by the frame's scaled time (or its unscaled time for tweens
// that ignore the engine's time scale) times the global time scale. A tween created while a
// frame is under way (after BeginFrame, or inside a callback during Advance) has its first
// update in that frame's Advance and takes no time off it: it reads its start value, runs what
// sits at time 0, and completes if its duration is 0. A tween created between frames counts
// the whole next frame. Main thread only.
class TweenEngine {
  public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Marks the start of a frame: tweens created from now until Advance start at this frame.
    void BeginFrame() { frameOpen_ = true; }
    void Advance(float scaledDeltaTime, float unscaledDeltaTime);

    // Multiplies every tween's time; 0 freezes them. Negative or non-finite values read as 0.
    float GlobalTimeScale() const { return globalTimeScale_; }
    void SetGlobalTimeScale(float scale);

    // The ease of every new tween; OutQuad unless changed.
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

    // A tween of a value from what `get` reads when the tween starts to `end`, written through
    // `set`. The value type (float, glm::vec2/vec3, a glm::vec4 colour, glm::quat) is what
    // `get` returns.
    template <class Get, class Set>
    requires TweenValue<TweenValueOf<Get>> Tween To(Get&& get, Set&& set,
                                                    std::type_identity_t<TweenValueOf<Get>> end,
                                                    float duration);
    template <class Get, class Set>
    requires TweenValue<TweenValueOf<Get>> Tween To(ObjectId target, Get&& get, Set&& set,
                                                    std::type_identity_t<TweenValueOf<Get>> end,
                                                    float duration) {
        return To(std::forward<Get>(get), std::forward<Set>(set), end, duration).SetTarget(target);
    }

    // Calls `callback` after `delay` seconds of tween time.
    template <class F>
    Tween DelayedCall(float delay, F&& callback);

    Sequence CreateSequence();

    // Stops every tween, and every sequence holding a tween, of `target`; with `complete` they
    // first jump to their ends. Returns how many were stopped.
    int KillTweensOf(ObjectId target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(ObjectId target) const;

    // Tweens and sequences playing at the top level, and slots ready for reuse (debug dump).
    size_t PlayingCount() const;
    size_t PooledCount() const { return free_.size(); }
    // Warms the pool so that `count` tweens can be created without allocating.
    void Reserve(size_t count);

  private:
    friend class Tween;
    friend class Sequence;
    using Slot = tween_detail::Slot;
    using Rows = tween_detail::PlayingTweens;

    enum class Status { Running, Done, Stopped };
    class BusyScope;

    static constexpr uint32_t kBlockBits = 8;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;

    Slot& At(uint32_t index) { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }
    const Slot& At(uint32_t index) const {
        return blocks_[index >> kBlockBits][index & (kBlockSize - 1)];
    }
    tween_detail::TweenSetter& SetterAt(uint32_t index) {
        return setterBlocks_[index >> kBlockBits][index & (kBlockSize - 1)];
    }
    Slot* Find(const Tween& tween);
    const Slot* Find(const Tween& tween) const;
    uint32_t Allocate(tween_detail::SlotKind kind);
    Tween HandleOf(uint32_t index) { return Tween(id_, index, At(index).generation); }
    // Engines by number, so that handles outliving theirs read as inactive.
    static TweenEngine* FromId(uint32_t id);
    uint32_t RootOf(uint32_t index) const;
    bool Contains(uint32_t root, ObjectId target) const;

    double Length(const Slot& slot) const;
    // Inline: the per-frame pass calls it for every fast tween.
    [[gnu::always_inline]] inline void WriteFast(uint32_t row);
    void FinishWrite(uint32_t row);
    void UpdateSlow(uint32_t row, double scaled, double unscaled);
    // A slot's time run so far, wherever its clock is kept now.
    double Position(const Slot& slot) const;
    // Brings a fast tween's clock back to its slot before anything reads or changes it there.
    void Settle(Slot& slot);
    Status Goto(uint32_t index, double position, uint32_t root);
    Status GotoSequence(uint32_t index, double position, uint32_t root);
    Status RunRange(uint32_t sequence, double from, double to, bool includeFrom, uint32_t root);
    void RestartLoop(uint32_t sequence);

    void Kill(uint32_t index, bool complete);
    void CompleteRoot(uint32_t root);
    void End(uint32_t root, bool runCompletion);
    void MarkEnded(uint32_t index);
    void RunKillCallbacks(uint32_t index);
    void Release(uint32_t index);
    void FlushReleases();

    bool AddToSequence(const Sequence& sequence, const Tween& tween, float start);
    uint32_t AddCallback(const Sequence& sequence, float time);

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<std::unique_ptr<tween_detail::TweenSetter[]>> setterBlocks_;
    std::vector<uint32_t> free_;
    Rows rows_;
    std::vector<uint32_t> released_;  // ended roots whose slots go back to the pool soon
    std::vector<uint32_t> releasing_;
    uint32_t capacity_ = 0;
    float globalTimeScale_ = 1.0f;
    Ease defaultEase_ = Ease::OutQuad;
    uint32_t id_;
    int busy_ = 0;
    uint32_t writingRow_ = tween_detail::kNoSlot;  // the fast row whose setter runs now
    int deferredCompletions_ = 0;                  // completions asked for during their update
    bool frameOpen_ = false;
    bool advancing_ = false;
};

// The engine's tween clock, advanced at its Tweens stage; the current engine's without one.
TweenEngine& Tweens(Engine& engine);
TweenEngine& Tweens();

template <class Get, class Set>
requires TweenValue<TweenValueOf<Get>> Tween
TweenEngine::To(Get&& get, Set&& set, std::type_identity_t<TweenValueOf<Get>> end, float duration) {
    using Traits = TweenValueTraits<TweenValueOf<Get>>;
    uint32_t index = Allocate(tween_detail::SlotKind::Tween);
    Slot& slot = At(index);
    slot.blend = Traits::kBlend;
    slot.clock.duration = duration > 0.0f ? duration : 0.0f;
    slot.to = Traits::Pack(end);
    slot.get.Emplace(
        [read = std::forward<Get>(get)]() mutable -> glm::vec4 { return Traits::Pack(read()); });
    SetterAt(index).template Emplace<Traits>(std::forward<Set>(set));
    return HandleOf(index);
}

template <class F>
Tween TweenEngine::DelayedCall(float delay, F&& callback) {
    uint32_t index = Allocate(tween_detail::SlotKind::Tween);
    Slot& slot = At(index);
    slot.clock.duration = delay > 0.0f ? delay : 0.0f;
    slot.onComplete.Emplace(std::forward<F>(callback));
    return HandleOf(index);
}

template <class F>
Tween Tween::OnComplete(F&& callback) const {
    if (auto* slot = LiveSlot()) slot->onComplete.Emplace(std::forward<F>(callback));
    return *this;
}

template <class F>
Tween Tween::OnKill(F&& callback) const {
    if (auto* slot = LiveSlot()) slot->onKill.Emplace(std::forward<F>(callback));
    return *this;
}

template <class F>
Sequence Sequence::OnKill(F&& callback) const {
    Tween::OnKill(std::forward<F>(callback));
    return *this;
}

template <class F>
Sequence Sequence::OnComplete(F&& callback) const {
    Tween::OnComplete(std::forward<F>(callback));
    return *this;
}

template <class F>
Sequence Sequence::AppendCallback(F&& callback) const {
    if (auto* slot = LiveSlot()) InsertCallback(slot->clock.duration, std::forward<F>(callback));
    return *this;
}

template <class F>
Sequence Sequence::InsertCallback(float time, F&& callback) const {
    if (TweenEngine* engine = Owner()) {
        uint32_t index = engine->AddCallback(*this, time);
        if (index != tween_detail::kNoSlot) {
            engine->At(index).onComplete.Emplace(std::forward<F>(callback));
        }
    }
    return *this;
}

}  // namespace host
