// The tween clock against tweeny on the same work: 10,000 float tweens from 0 to 1 over 1 s,
// OutQuad, looping for ever, each advanced by one frame and its eased value written to its own
// float of one array, which the benchmark keeps observable after every frame. The tween clock
// moves each tween's time (in doubles), wraps its loop, eases, blends and calls its setter (a
// lambda writing through a pointer); tweeny's step(16 ms) does the time, ease and blend and
// returns the value, which the loop stores, and seek(0) at the end is its loop (tweeny counts
// whole milliseconds: 16 per frame against 16.7). Then the tween clock with a game's mix of
// eases, targets and loops. Also heap allocations per frame and per tween created once the
// pools are warm.
#include <cstddef>
#include <cstdint>
// tweeny's headers use these without including them.
#include <tweeny/tweeny.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "host/core/data_asset.h"
#include "host/promise/promise.h"
#include "host/tween/tween_engine.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// A second of frames first, so that every list has grown; then one frame per iteration, with
// its allocations counted.
void AdvanceFrames(benchmark::State& state, host::TweenEngine& tweens, std::vector<float>& values) {
    for (int i = 0; i < 60; ++i) tweens.Advance(kFrame, kFrame);
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        tweens.Advance(kFrame, kFrame);
        allocations += scope.Count();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void TweenEngineFrame(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    host::TweenEngine tweens;
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[i];
        tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
            .SetLoops(-1);
    }
    AdvanceFrames(state, tweens, values);
    state.counters["tweens"] = static_cast<double>(tweens.PlayingCount());
}
BENCHMARK(TweenEngineFrame)->Unit(benchmark::kMicrosecond);

// The same with the mix a game has: five eases, every tween on a target that is checked each
// frame, a quarter of them yoyo loops. The argument is how many tweens made one after another
// share an ease: 1, or runs of them as a game makes them in bursts.
void TweenEngineFrameMixed(benchmark::State& state) {
    const int run = static_cast<int>(state.range(0));
    constexpr host::Ease kEases[] = {host::Ease::OutQuad, host::Ease::InQuad, host::Ease::Linear,
                                     host::Ease::OutBack, host::Ease::InOutSine};
    std::vector<float> values(kTweens, 0.0f);
    std::vector<std::unique_ptr<host::DataAsset>> targets;
    host::TweenEngine tweens;
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        targets.push_back(std::make_unique<host::DataAsset>());
        tweens
            .To(
                targets.back()->Handle(), [value] { return *value; },
                [value](float v) { *value = v; }, 1.0f, 1.0f)
            .SetEase(kEases[i / run % 5])
            .SetLoops(-1, i % 4 == 0 ? host::LoopType::Yoyo : host::LoopType::Restart);
    }
    AdvanceFrames(state, tweens, values);
}
BENCHMARK(TweenEngineFrameMixed)->Arg(1)->Arg(500)->Unit(benchmark::kMicrosecond);

void TweenyFrame(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut));
    }
    constexpr int kFrameMs = 16;
    auto frame = [&] {
        for (int i = 0; i < kTweens; ++i) {
            tweeny::tween<float>& tween = tweens[static_cast<size_t>(i)];
            if (tween.progress() >= 1.0f) tween.seek(0);  // loop
            values[static_cast<size_t>(i)] = tween.step(kFrameMs);
        }
    };
    for (int i = 0; i < 60; ++i) frame();
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        frame();
        allocations += scope.Count();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TweenyFrame)->Unit(benchmark::kMicrosecond);

// Creating tweens into a warm pool: a float tween with a completion callback capturing a
// promise and a pointer, as the game's coin flights and messages do.
void CreateTweenWarm(benchmark::State& state) {
    host::TweenEngine tweens;
    tweens.Reserve(kTweens);
    float value = 0.0f;
    host::Promise promise = host::Promise::Resolved();
    auto create = [&] {
        for (int i = 0; i < 1000; ++i) {
            tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5f)
                .SetEase(host::Ease::InQuad)
                .OnComplete([promise, &value] { value += promise.IsResolved() ? 1.0f : 0.0f; });
        }
    };
    create();
    tweens.Advance(1.0f, 1.0f);
    uint64_t allocations = 0;
    uint64_t created = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        create();
        allocations += scope.Count();
        created += 1000;
        state.PauseTiming();
        tweens.Advance(1.0f, 1.0f);  // completes them; the slots return to the pool
        state.ResumeTiming();
    }
    state.counters["allocs/tween"] =
        static_cast<double>(allocations) / static_cast<double>(created ? created : 1);
    state.counters["ns/tween"] = benchmark::Counter(
        static_cast<double>(created), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CreateTweenWarm)->Unit(benchmark::kMicrosecond);

// The shape of an on-screen message: a sequence of a callback, a fade, an interval, a fade.
void CreateMessageSequenceWarm(benchmark::State& state) {
    host::TweenEngine tweens;
    tweens.Reserve(kTweens);
    float alpha = 0.0f;
    std::string text = "Tap to slice!";
    auto create = [&] {
        for (int i = 0; i < 100; ++i) {
            auto fade = [&](float end) {
                return tweens.To([&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, end,
                                 0.3f);
            };
            tweens.CreateSequence()
                .AppendCallback([&text, &alpha] { alpha += static_cast<float>(text.size()); })
                .Append(fade(1.0f))
                .AppendInterval(1.4f)
                .Append(fade(0.0f))
                .OnComplete([&alpha] { alpha = 0.0f; });
        }
    };
    create();
    tweens.Advance(10.0f, 10.0f);
    uint64_t allocations = 0;
    uint64_t created = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        create();
        allocations += scope.Count();
        created += 100;
        state.PauseTiming();
        tweens.Advance(10.0f, 10.0f);
        state.ResumeTiming();
    }
    state.counters["allocs/sequence"] =
        static_cast<double>(allocations) / static_cast<double>(created ? created : 1);
}
BENCHMARK(CreateMessageSequenceWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
