/*
 * Times GPU work with a ring of queries: Begin collects finished results and starts a query in the
 * next slot, End closes it and moves on. Calls must come in pairs on the thread that has the
 * context.
 */
#include "render/gl/gpu_timer.h"

namespace render {

GpuTimer::GpuTimer() {
    available_ = epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
    if (available_) glGenQueries(static_cast<GLsizei>(kInFlight), queries_.data());
}

GpuTimer::~GpuTimer() {
    if (available_) glDeleteQueries(static_cast<GLsizei>(kInFlight), queries_.data());
}

void GpuTimer::Begin() {
    if (!available_) return;
    // Collect every finished query first; the oldest slot is then free to reuse.
    for (size_t i = 0; i < kInFlight; ++i) {
        // Goes from the oldest slot to the newest, so the latest finished result is the one kept.
        const size_t slot = (next_ + i) % kInFlight;
        if (!pending_[slot]) continue;
        GLint ready = 0;
        glGetQueryObjectiv(queries_[slot], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) continue;
        GLuint64 nanoseconds = 0;
        glGetQueryObjectui64v(queries_[slot], GL_QUERY_RESULT, &nanoseconds);
        lastMs_ = static_cast<double>(nanoseconds) / 1e6;
        pending_[slot] = false;
    }
    // running_ stays false here, which makes the matching End do nothing.
    if (pending_[next_]) return;  // all slots still in flight: skip this frame
    glBeginQuery(GL_TIME_ELAPSED, queries_[next_]);
    running_ = true;
}

void GpuTimer::End() {
    if (!running_) return;
    glEndQuery(GL_TIME_ELAPSED);
    pending_[next_] = true;
    next_ = (next_ + 1) % kInFlight;
    running_ = false;
}

}  // namespace render
