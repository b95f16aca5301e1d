#include "save/util/task_controller.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/time.h"

namespace EntitySaveSystem::Util {

HOST_DEFINE_TYPE(TaskController, "TaskController", host::NoFields)

namespace {

constexpr int64_t kAnyFrame = std::numeric_limits<int64_t>::min();

// Background actions still running, for passes that wait for them.
struct InFlight {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
    std::vector<int64_t> awaitedDue;  // per awaited action running, the frame it reports in
    std::atomic<bool> await{false};
};
// Never destroyed: a detached background thread may still count itself out at exit.
InFlight& Background() {
    static InFlight* inFlight = new InFlight;
    return *inFlight;
}

// On a background thread, while an awaited action runs: the frame what it hands in is due in.
thread_local int64_t handInFrame = kAnyFrame;

}  // namespace

void TaskController::SetAwaitBackground(bool await) {
    Background().await = await;
}

void TaskController::WaitForBackground() {
    InFlight& inFlight = Background();
    std::unique_lock wait(inFlight.mutex);
    inFlight.done.wait(wait, [&] { return inFlight.running == 0; });
}

void TaskController::Queue::Push(std::function<void()> action, int framesSkip) {
    auto task = std::make_unique<TaskToRun>();
    task->FramesSkip = framesSkip;
    task->Action = std::move(action);
    task->NotBeforeFrame = handInFrame;
    std::lock_guard lock(lockObject);
    lstAct.push_back(std::move(task));
}

void TaskController::RunOnMainThread(std::function<void()> action, int FramesSkip) {
    queue_->Push(std::move(action), FramesSkip);
}

namespace {

// Threads that stay for the life of the program, so that handing work over costs a wake-up
// rather than a thread start. Work never waits behind other work: when every thread is busy,
// one more is started.
class BackgroundThreads {
  public:
    static BackgroundThreads& Get() {
        static BackgroundThreads* threads = new BackgroundThreads;  // never destroyed: see Run
        return *threads;
    }

    void Start(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(action));
        if (work_.size() > waiting_) {
            std::thread([this] { Run(); }).detach();
        } else {
            wake_.notify_one();
        }
    }

  private:
    // Detached: a thread may still wait here while the program exits.
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++waiting_;
            wake_.wait(lock, [this] { return !work_.empty(); });
            --waiting_;
            std::function<void()> action = std::move(work_.front());
            work_.pop_front();
            lock.unlock();
            try {
                action();
            } catch (const std::exception& error) {
                host::Log::Error(std::string("A background task failed: ") + error.what());
            } catch (...) {
                host::Log::Error("A background task failed.");
            }
            action = nullptr;  // what it holds goes now, not at the next task
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    size_t waiting_ = 0;  // threads waiting for work; each takes one item
};

}  // namespace

void TaskController::RunOnBackground(std::function<void()> action) {
    InFlight& inFlight = Background();
    const bool awaited = inFlight.await;
    const int64_t due =
        awaited ? static_cast<int64_t>(host::Time::FrameCount()) + kAwaitedFrames : kAnyFrame;
    {
        std::lock_guard lock(inFlight.mutex);
        ++inFlight.running;
        if (awaited) inFlight.awaitedDue.push_back(due);
    }
    BackgroundThreads::Get().Start([action = std::move(action), awaited, due] {
        // Counted out however the action ends (Run logs what it throws).
        struct Finished {
            bool awaited;
            int64_t due;
            ~Finished() {
                handInFrame = kAnyFrame;
                InFlight& inFlight = Background();
                std::lock_guard lock(inFlight.mutex);
                --inFlight.running;
                if (awaited) {
                    auto& dues = inFlight.awaitedDue;
                    dues.erase(std::find(dues.begin(), dues.end(), due));
                }
                inFlight.done.notify_all();
            }
        } finished{awaited, due};
        handInFrame = due;
        action();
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
    const auto now = static_cast<int64_t>(host::Time::FrameCount());
    {
        InFlight& inFlight = Background();
        std::unique_lock wait(inFlight.mutex);
        inFlight.done.wait(wait, [&] {
            return std::none_of(inFlight.awaitedDue.begin(), inFlight.awaitedDue.end(),
                                [&](int64_t due) { return due <= now; });
        });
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
        if (task.NotBeforeFrame > now) continue;
        try {
            if (task.FramesSkip <= 0) {
                task.Action();
                // Callbacks only append, so the task is still at i.
                tasks.erase(tasks.begin() + i);
                --i;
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
