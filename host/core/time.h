#pragma once

#include <cstdint>

namespace host {

// The engine's clocks for the frame under way. Per-frame timers add DeltaTime (scaled by
// TimeScale); fixed steps see FixedDeltaTime.
struct FrameTime {
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    // A long stall (a debugger, a slow disk) never becomes one huge step.
    float maximumDeltaTime = 1.f / 3.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Reads of the current engine's clocks, for components.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
float FixedDeltaTime();
double Now();
double UnscaledNow();
uint64_t FrameCount();
}  // namespace Time

}  // namespace host
