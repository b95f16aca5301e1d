/*
 * Produces the figures and the text of a run's closing line on standard output.
 */
#include "app/run_summary.h"

#include <cstdio>

#include "host/core/engine.h"
#include "host/core/template_pool.h"

size_t CountObjects(host::Engine& engine) {
    size_t count = 0;
    engine.ForEachObject(true, [&](host::SceneObject&) {
        ++count;
        return true;
    });
    // The walk meets the pools' parked copies as well, so they are taken off afterwards: 250
    // objects met with 40 parked give 210.
    return count - host::PoolHolder::ParkedObjectCount(engine);
}

void PrintSummary(host::Engine& engine, const FrameTimeHistogram& frameMicros,
                  const std::string& extra) {
    std::printf(
        "slashidle: %.1f s simulated in %lld frames, %zu objects, frame time p50 %.1f us p99 "
        "%.1f us%s\n",
        engine.Time().time, static_cast<long long>(engine.Time().frameCount), CountObjects(engine),
        frameMicros.Percentile(0.5), frameMicros.Percentile(0.99), extra.c_str());
}
