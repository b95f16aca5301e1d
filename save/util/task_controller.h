#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "host/core/component.h"

namespace EntitySaveSystem::Util {

// Runs callbacks on the main thread, in its per-frame step, optionally some frames later, and
// starts callbacks on background threads. Any thread may queue main-thread work. What a save
// runs here is [[gnu::hot]], kept with the rest of the save's code (see BaseSaveManager).
class TaskController : public host::Component {
    HOST_TYPE(TaskController, host::Component)
  public:
    class TaskToRun {
      public:
        int FramesSkip = 0;  // further per-frame passes to wait; counted down by one per pass
        std::function<void()> Action;
        // Handed in by awaited background work: not run before this frame (see
        // SetAwaitBackground).
        int64_t NotBeforeFrame = std::numeric_limits<int64_t>::min();
    };

    // The task list and its lock. Work in flight on another thread holds it by shared
    // pointer, so that it can still hand in its result after the controller is gone (the
    // result is then never run).
    class Queue {
      public:
        Queue();
        void Push(std::function<void()> action, int framesSkip);

      private:
        friend class TaskController;
        // Re-entrant: a callback that runs under it may queue a further task.
        std::recursive_mutex lockObject;
        std::vector<std::unique_ptr<TaskToRun>> lstAct;  // heap nodes: a callback may append
        // Nodes of tasks that have run, for the next ones: a task that comes back every few
        // seconds (a save's outcome) then allocates nothing, nor frees on the main thread.
        std::vector<std::unique_ptr<TaskToRun>> spare;
    };

    // Queues `action` to run in the (FramesSkip + 1)-th per-frame pass from now; 0 or less
    // means the next pass.
    void RunOnMainThread(std::function<void()> action, int FramesSkip = 0);
    // Runs `action` on a background thread and returns at once. The threads stay for later
    // work, and one more starts whenever all are busy, so work never waits behind other work.
    // An error that leaves the action is logged, not fatal.
    [[gnu::hot]] void RunOnBackground(std::function<void()> action);
    const std::shared_ptr<Queue>& MainThreadQueue() const { return queue_; }
    // Tasks waiting for the main thread.
    [[gnu::hot]] size_t PendingCount() const;

    // When set, what a background action hands in runs in the pass of the frame
    // kAwaitedFrames after the one it started in, which first waits for the action if it is
    // still running: a headless replay reports its saves in the same frames every time,
    // however slow the disk, and plays on while a save is written. Off by default.
    static void SetAwaitBackground(bool await);
    // Under the autosave interval (2 s), so that the next save finds the last one reported.
    static constexpr int64_t kAwaitedFrames = 60;
    // Blocks until every background action started so far has returned (what they hand in is
    // left to its pass): a game that ends lets the save being written reach the disk.
    static void WaitForBackground();

    // One pass over the queue, under its lock: due tasks run in queue order and leave it, the
    // others count down. Tasks queued by a callback during the pass are visited in it. A task
    // whose callback raises an error stays queued and is tried again in the next pass.
    [[gnu::hot]] void RunActions();

    void OnUpdate() override;

  private:
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    bool running_ = false;
};

}  // namespace EntitySaveSystem::Util
