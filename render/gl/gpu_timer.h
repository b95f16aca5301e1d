#pragma once

#include <array>

#include "render/gl/gl.h"

namespace render {

// GPU time of a frame's commands, from timer queries read a few frames later so that reading
// never waits for the GPU. Reports nothing where the context has no timer queries.
class GpuTimer {
  public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    void Begin();
    void End();
    // The latest finished measurement in milliseconds; negative while there is none.
    double LastMilliseconds() const { return lastMs_; }
    bool Available() const { return available_; }

  private:
    static constexpr size_t kInFlight = 4;
    std::array<GLuint, kInFlight> queries_{};
    std::array<bool, kInFlight> pending_{};
    size_t next_ = 0;
    bool available_ = false;
    bool running_ = false;
    double lastMs_ = -1.0;
};

}  // namespace render
