#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "host/core/component.h"

namespace EntitySaveSystem::Util {

// Runs callbacks on the main thread, in its per-frame step, optionally some frames later, and
// starts callbacks on background threads. Any thread may queue main-thread work.
class TaskController : public host::Component {
    HOST_TYPE(TaskController, host::Component)
  public:
    class TaskToRun {
      public:
        int FramesSkip = 0;  // further per-frame passes to wait; counted down by one per pass
        std::function<void()> Action;
    };

    // The task list and its lock. Work in flight on another thread holds it by shared
    // pointer, so that it can still hand in its result after the controller is gone (the
    // result is then never run).
    class Queue {
      public:
        void Push(std::function<void()> action, int framesSkip);

      private:
        friend class TaskController;
        // Re-entrant: a callback that runs under it may queue a further task.
        std::recursive_mutex lockObject;
        std::vector<std::unique_ptr<TaskToRun>> lstAct;  // heap nodes: a callback may append
    };

    // Queues `action` to run in the (FramesSkip + 1)-th per-frame pass from now; 0 or less
    // means the next pass.
    void RunOnMainThread(std::function<void()> action, int FramesSkip = 0);
    // Runs `action` on a background thread and returns at once. The threads stay for later
    // work, and one more starts whenever all are busy, so work never waits behind other work.
    // An error that leaves the action is logged, not fatal.
    void RunOnBackground(std::function<void()> action);
    const std::shared_ptr<Queue>& MainThreadQueue() const { return queue_; }
    // Tasks waiting for the main thread.
    size_t PendingCount() const;

    // When set, each pass first waits until every background action started before it has
    // returned, so that what they hand in runs in a frame that does not depend on the threads'
    // timing: a headless replay writes its saves in the same frames every time. Off by default.
    static void SetAwaitBackground(bool await);

    // One pass over the queue, under its lock: due tasks run in queue order and leave it, the
    // others count down. Tasks queued by a callback during the pass are visited in it. A task
    // whose callback raises an error stays queued and is tried again in the next pass.
    void RunActions();

    void OnUpdate() override;

  private:
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    bool running_ = false;
};

}  // namespace EntitySaveSystem::Util
