/*
 * Free functions that read the frame clocks of the current engine, so a component needs no engine
 * reference of its own. The engine is looked up again on each call, and the detail functions
 * return the same clocks under other names.
 */
#include "host/core/time.h"

#include "host/core/engine.h"
#include "host/core/routine.h"

namespace host {
namespace Time {

float DeltaTime() {
    return Engine::Current().Time().deltaTime;
}
float UnscaledDeltaTime() {
    return Engine::Current().Time().unscaledDeltaTime;
}
float TimeScale() {
    return Engine::Current().Time().timeScale;
}
void SetTimeScale(float scale) {
    // A negative scale is stored as 0, so -1 stops scaled time and does not run it backwards.
    Engine::Current().Time().timeScale = scale < 0.f ? 0.f : scale;
}
float FixedDeltaTime() {
    return FrameTime::kFixedDeltaTime;
}
double Now() {
    return Engine::Current().Time().time;
}
double UnscaledNow() {
    return Engine::Current().Time().unscaledTime;
}
uint64_t FrameCount() {
    return Engine::Current().Time().frameCount;
}

}  // namespace Time

namespace detail {
double ScaledClock() {
    return Time::Now();
}
double UnscaledClock() {
    return Time::UnscaledNow();
}
uint64_t FrameNumber() {
    return Time::FrameCount();
}
}  // namespace detail

}  // namespace host
