// The text of a money amount, as the money counter and every upgrade button ask for it. The
// peer is the plain shortest text of the same float.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "economy/core/extensions.h"

namespace {

// Amounts across every row of the table.
std::vector<float> Amounts() {
    std::vector<float> amounts;
    for (float a = 0.37f; a < 1e20f; a *= 7.3f) amounts.push_back(a);
    return amounts;
}

void FormatCoins(benchmark::State& state) {
    const std::vector<float> amounts = Amounts();
    size_t i = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        std::string text = IdleFramework::Extensions::FormatCoins(amounts[i++ % amounts.size()]);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["allocs/text"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK(FormatCoins);

void ShortestFloatText(benchmark::State& state) {
    const std::vector<float> amounts = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        char text[32];
        auto result = std::to_chars(text, text + sizeof text, amounts[i++ % amounts.size()]);
        std::string copy(text, result.ptr);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(ShortestFloatText);

}  // namespace

BENCHMARK_MAIN();
