// The engine's frame routines: started by components, resumed after the per-frame steps, ended
// with their owner's activity.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "host/core/engine.h"
#include "host/core/log.h"

namespace host {

// Each suspended coroutine is a handle in routines_, paired with a Ref to its owner, and the
// engine must destroy that handle exactly once. Starting and per-frame resuming both go through
// Resume, which returns false when it has already destroyed the handle, so the caller must not
// keep it. Stopping or finishing only blanks a slot; ResumeRoutines erases blank slots after its
// loop, which keeps indices steady while routine bodies run.
void Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    if (!owner.owner_->activeInHierarchy_ || owner.removing_) {
        Log::Error("A frame routine cannot start on an inactive or removed component.");
        handle.destroy();
        return;
    }
    RoutineEntry entry{Ref<Component>(&owner), handle};
    // It runs at once up to its first wait.
    if (Resume(entry)) routines_.push_back(entry);
}

bool Engine::Resume(RoutineEntry& entry) {
    // Saved and restored because a body may start another routine, which nests a second Resume
    // inside this one.
    Routine::Handle previous = std::exchange(resuming_, entry.handle);
    const Component* previousOwner = std::exchange(resumingOwner_, entry.owner.Get());
    const bool previousStop = std::exchange(stopResuming_, false);
    entry.handle.resume();
    resuming_ = previous;
    resumingOwner_ = previousOwner;
    // Stopped from inside its own body: its frame could only go once it had suspended.
    if (std::exchange(stopResuming_, previousStop)) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    auto& promise = entry.handle.promise();
    // An error is only logged; done() below still decides whether the routine is dropped.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("A frame routine failed: ") + e.what());
        } catch (...) {
            Log::Error("A frame routine failed.");
        }
    }
    if (entry.handle.done()) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    return true;
}

void Engine::ResumeRoutines() {
    // Routines started during this pass are appended past count, so they wait for the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a push_back from a running body may reallocate routines_.
        RoutineEntry entry = routines_[i];
        if (!entry.handle) continue;
        if (!entry.owner) {
            entry.handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        RoutineWait& wait = entry.handle.promise().wait;
        // A wait stamped with frame 10 is skipped in frame 10 and first considered in frame 11.
        if (wait.frame >= time_.frameCount) continue;
        bool ready = true;
        switch (wait.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::Frame:
                break;
            case RoutineWait::Kind::Seconds:
                ready = time_.time >= wait.until;
                break;
            case RoutineWait::Kind::UnscaledSeconds:
                ready = time_.unscaledTime >= wait.until;
                break;
            case RoutineWait::Kind::Until:
                // An empty condition counts as met.
                ready = !wait.condition || wait.condition();
                break;
        }
        // The condition may have stopped this very routine.
        if (!ready || !routines_[i].handle) continue;
        if (!Resume(entry)) routines_[i].handle = {};
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void Engine::StopRoutines(const Component& owner) {
    // Also reaches a routine still in its first run, which is not in routines_ yet.
    if (resuming_ && resumingOwner_ == &owner) stopResuming_ = true;
    for (RoutineEntry& entry : routines_) {
        if (entry.handle && entry.owner.Get() == &owner) {
            // Resume destroys the running one after it suspends.
            if (entry.handle != resuming_) entry.handle.destroy();
            entry.handle = {};
        }
    }
}

size_t Engine::RoutineCount() const {
    // Blank slots can linger until the next pass, so size() could overcount.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const RoutineEntry& e) { return e.handle; }));
}

}  // namespace host
