#include "save/util/task_controller.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "host/core/ref.h"
#include "host/core/time.h"
#include "save/util/background_threads.h"

namespace EntitySaveSystem::Util {

HOST_DEFINE_TYPE(TaskController, "TaskController", host::NoFields)

namespace {

constexpr int64_t kAnyFrame = std::numeric_limits<int64_t>::min();

// A background action with what its thread needs to count it in and out. Envelopes are kept
// for the next action, so that handing one over allocates nothing once the first is made.
struct Envelope {
    std::function<void()> action;
    bool awaited = false;
    int64_t due = kAnyFrame;
};

// Background actions still running, for passes that wait for them.
struct InFlight {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
    std::vector<int64_t> awaitedDue;  // per awaited action running, the frame it reports in
    std::vector<std::unique_ptr<Envelope>> spare;
    std::atomic<bool> await{false};
};
// Never destroyed: a detached background thread may still count itself out at exit.
InFlight& Background() {
    static InFlight* inFlight = new InFlight;
    return *inFlight;
}

// InFlight::awaitedDue's size, read by every pass without the lock: beside the module's other
// statics rather than on a heap page of its own.
constinit std::atomic<int> awaitedRunning{0};

// On a background thread, while an awaited action runs: the frame what it hands in is due in.
thread_local int64_t handInFrame = kAnyFrame;

}  // namespace

void TaskController::SetAwaitBackground(bool await) {
    Background().await = await;
}

void TaskController::WaitForBackground() {
    InFlight& inFlight = Background();
    BackgroundThreads::Get().Hurry();
    std::unique_lock wait(inFlight.mutex);
    inFlight.done.wait(wait, [&] { return inFlight.running == 0; });
}

// A node and room in the list made here, on the thread that makes the controller: a result
// handed in by a background thread then lands in memory next to the queue, which the pass reads
// anyway, not in that thread's own heap.
TaskController::Queue::Queue() {
    lstAct.reserve(4);
    spare.reserve(4);
    spare.push_back(std::make_unique<TaskToRun>());
}

void TaskController::Queue::Push(std::function<void()> action, int framesSkip) {
    std::lock_guard lock(lockObject);
    std::unique_ptr<TaskToRun> task;
    if (spare.empty()) {
        task = std::make_unique<TaskToRun>();
    } else {
        task = std::move(spare.back());
        spare.pop_back();
    }
    task->FramesSkip = framesSkip;
    task->Action = std::move(action);
    task->NotBeforeFrame = handInFrame;
    lstAct.push_back(std::move(task));
}

void TaskController::RunOnMainThread(std::function<void()> action, int FramesSkip) {
    queue_->Push(std::move(action), FramesSkip);
}

void TaskController::RunOnBackground(std::function<void()> action) {
    InFlight& inFlight = Background();
    const bool awaited = inFlight.await;
    const int64_t due =
        awaited ? static_cast<int64_t>(host::Time::FrameCount()) + kAwaitedFrames : kAnyFrame;
    Envelope* envelope = nullptr;
    {
        std::lock_guard lock(inFlight.mutex);
        ++inFlight.running;
        if (awaited) {
            inFlight.awaitedDue.push_back(due);
            ++awaitedRunning;
        }
        if (inFlight.spare.empty()) inFlight.spare.push_back(std::make_unique<Envelope>());
        envelope = inFlight.spare.back().release();
        inFlight.spare.pop_back();
    }
    envelope->action = std::move(action);
    envelope->awaited = awaited;
    envelope->due = due;
    // One pointer: held by the std::function itself, with no allocation.
    BackgroundThreads::Get().Start([envelope] {
        // Counted out however the action ends (Run logs what it throws).
        struct Finished {
            Envelope* envelope;
            ~Finished() {
                handInFrame = kAnyFrame;
                envelope->action = nullptr;  // what it holds goes now, outside the lock
                InFlight& inFlight = Background();
                std::lock_guard lock(inFlight.mutex);
                --inFlight.running;
                if (envelope->awaited) {
                    auto& dues = inFlight.awaitedDue;
                    dues.erase(std::find(dues.begin(), dues.end(), envelope->due));
                    --awaitedRunning;
                }
                inFlight.spare.emplace_back(envelope);
                inFlight.done.notify_all();
            }
        } finished{envelope};
        handInFrame = envelope->due;
        envelope->action();
    });
}

size_t TaskController::PendingCount() const {
    std::lock_guard lock(queue_->lockObject);
    return queue_->lstAct.size();
}

void TaskController::OnUpdate() {
    Component::OnUpdate();
    RunActions();
}

void TaskController::RunActions() {
    // Only awaited work needs the frame: the pass that reports a save asks the engine nothing.
    int64_t now = kAnyFrame;
    const auto frame = [&now] {
        if (now == kAnyFrame) now = static_cast<int64_t>(host::Time::FrameCount());
        return now;
    };
    // Awaited work is counted in on the main thread, which alone waits for it here: with
    // none counted, there is nothing to wait for.
    if (awaitedRunning > 0) [[unlikely]] {
        frame();
        InFlight& inFlight = Background();
        std::unique_lock wait(inFlight.mutex);
        const auto handedIn = [&] {
            return std::none_of(inFlight.awaitedDue.begin(), inFlight.awaitedDue.end(),
                                [&](int64_t due) { return due <= now; });
        };
        if (!handedIn()) {
            wait.unlock();
            BackgroundThreads::Get().Hurry();
            wait.lock();
            inFlight.done.wait(wait, handedIn);
        }
    }
    // A callback may remove this controller: the queue is kept alive for the rest of the pass,
    // and the pass ends there (what is left goes with the controller).
    const std::shared_ptr<Queue> queue = queue_;
    const host::Ref<TaskController> self(this);
    std::lock_guard lock(queue->lockObject);
    auto& tasks = queue->lstAct;
    // A callback that runs a pass of its own would visit the tasks of this one again.
    if (tasks.empty() || running_) return;
    running_ = true;
    for (std::ptrdiff_t i = 0; i < std::ssize(tasks); ++i) {
        TaskToRun& task = *tasks[static_cast<size_t>(i)];
        if (task.NotBeforeFrame != kAnyFrame && task.NotBeforeFrame > frame()) continue;
        try {
            if (task.FramesSkip <= 0) {
                task.Action();
                // Callbacks only append, so the task is still at i.
                std::unique_ptr<TaskToRun> done = std::move(tasks[static_cast<size_t>(i)]);
                tasks.erase(tasks.begin() + i);
                --i;
                done->Action = nullptr;
                queue->spare.push_back(std::move(done));
            } else {
                --task.FramesSkip;
            }
        } catch (...) {
            // Dropped: the task stays and is tried again in the next pass.
        }
        if (!self) return;
    }
    running_ = false;
}

}  // namespace EntitySaveSystem::Util
