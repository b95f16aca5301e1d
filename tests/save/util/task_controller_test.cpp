/*
 * Drives the controller frame by frame: queued callbacks run in a pass inside engine.Frame(), on
 * the thread that calls it. Background work reports by pushing onto the queue taken from
 * MainThreadQueue(), and that push is run by a later pass. Variables written only by such
 * callbacks are therefore plain, while those a worker touches directly are atomic. Lambdas capture
 * locals by reference, so each test must see its work finish before it returns.
 */
#include "save/util/task_controller.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/engine.h"

namespace EntitySaveSystem::Util {
namespace {

class TaskControllerTest : public ::testing::Test {
  protected:
    // Declared before the reference below, which points into it; members are initialised in this
    // order.
    host::Engine engine;
    TaskController& tasks = engine.CreateObject("Tasks").Add<TaskController>();
    std::vector<std::string> ran;

    // Frames until `done` holds, for work that comes back from another thread.
    void FramesUntil(const std::function<bool()>& done) {
        // The bound turns lost work into a failed assertion after some five seconds instead of a
        // hang.
        for (int i = 0; i < 5000 && !done(); ++i) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
};

TEST_F(TaskControllerTest, TasksRunAfterTheirFrameSkipInQueueOrder) {
    // A skip of n means pass n + 1: 0 and -3 both run in the first frame, 1 in the second, 2 in
    // the third.
    tasks.RunOnMainThread([&] { ran.push_back("skip2"); }, 2);
    tasks.RunOnMainThread([&] { ran.push_back("first"); }, 0);
    tasks.RunOnMainThread([&] { ran.push_back("negative"); }, -3);
    tasks.RunOnMainThread([&] { ran.push_back("skip1"); }, 1);
    EXPECT_TRUE(ran.empty());

    engine.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "negative"}));
    engine.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "negative", "skip1"}));
    engine.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "negative", "skip1", "skip2"}));
    engine.Frame();
    // A task that has run is gone; one more frame adds nothing.
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(TaskControllerTest, ATaskQueuedByACallbackRunsInTheSamePassAfterIt) {
    tasks.RunOnMainThread(
        [&] {
            ran.push_back("outer");
            // Goes to the end of the queue being worked through, so it runs behind "second" but
            // still in this pass.
            tasks.RunOnMainThread([&] { ran.push_back("inner"); }, 0);
            tasks.RunOnMainThread([&] { ran.push_back("later"); }, 1);
        },
        0);
    tasks.RunOnMainThread([&] { ran.push_back("second"); }, 0);
    engine.Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
    engine.Frame();
    EXPECT_EQ(ran.back(), "later");
}

TEST_F(TaskControllerTest, AFailingTaskIsTriedEveryPassAndTheOthersStillRun) {
    int attempts = 0;
    tasks.RunOnMainThread(
        [&] {
            ++attempts;
            throw std::runtime_error("disk full");
        },
        0);
    int after = 0;
    tasks.RunOnMainThread([&] { ++after; }, 0);
    for (int frame = 0; frame < 5; ++frame) {
        tasks.RunOnMainThread([&] { ++after; }, 0);
        engine.Frame();
    }
    // The throwing task stays queued and gets one attempt in each of the 5 frames. The other count
    // is one task from before the loop plus five from inside it.
    EXPECT_EQ(attempts, 5);
    EXPECT_EQ(after, 6);
}

TEST_F(TaskControllerTest, ATaskMayRemoveItsController) {
    // The pass must not touch the controller, or its queue, once a callback has removed it.
    tasks.RunOnMainThread(
        [&] {
            ran.push_back("remove");
            // From here on `tasks` refers to a removed component, so the test goes on through the
            // engine alone.
            engine.RemoveNow(tasks.Owner());
        },
        0);
    tasks.RunOnMainThread([&] { ran.push_back("after"); }, 0);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"remove"});
}

TEST_F(TaskControllerTest, BackgroundWorkHandsItsResultsBackToTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    constexpr int kThreads = 16;
    std::atomic<int> offMain{0};
    std::vector<int> results;
    for (int i = 0; i < kThreads; ++i) {
        // The queue is fetched here, on the main thread, and kept in the lambda, so the worker
        // never reaches through the controller. `i` is copied because the loop changes it.
        tasks.RunOnBackground([&, i, queue = tasks.MainThreadQueue()] {
            if (std::this_thread::get_id() != mainThread) ++offMain;
            queue->Push([&, i] { results.push_back(i * i); }, 0);
        });
    }
    FramesUntil([&] { return results.size() == kThreads; });
    EXPECT_EQ(offMain.load(), kThreads);
    // Threads finish in no fixed order, so the check uses a sum, which does not depend on it.
    long sum = 0;
    for (int r : results) sum += r;
    EXPECT_EQ(sum, 1240);  // 0² + ... + 15²
}

// A replay needs its saves reported in the same frames each time: what the background hands
// in runs in the pass a fixed number of frames after the work started, not before, however
// fast its thread, and not later, however slow (that pass waits for it).
TEST_F(TaskControllerTest, AwaitedWorkHandsInAFixedNumberOfFramesAfterItStarted) {
    // A static setting, not one of this controller, so it is switched off again at the end for the
    // tests that follow.
    TaskController::SetAwaitBackground(true);
    for (const int sleepMs : {0, 30}) {
        SCOPED_TRACE(sleepMs);
        int64_t handedIn = -1;
        std::atomic<bool> returned{false};
        engine.Frame();
        const auto started = static_cast<int64_t>(engine.Time().frameCount);
        tasks.RunOnBackground([&, sleepMs, queue = tasks.MainThreadQueue()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
            queue->Push([&] { handedIn = static_cast<int64_t>(engine.Time().frameCount); }, 0);
            returned = true;
        });
        bool overtaken = false;  // the simulation ran on while the work was under way
        while (handedIn < 0 && engine.Time().frameCount < 200) {
            engine.Frame();
            // Work still unfinished after Frame() returned shows that this frame did not wait for
            // it. With no sleep either outcome is possible, hence the weaker check below.
            if (!returned) overtaken = true;
        }
        EXPECT_EQ(handedIn, started + TaskController::kAwaitedFrames);
        EXPECT_TRUE(sleepMs == 0 || overtaken);
    }
    TaskController::SetAwaitBackground(false);
}

TEST_F(TaskControllerTest, WaitForBackgroundReturnsOnceTheWorkHasReturned) {
    std::atomic<bool> returned{false};
    tasks.RunOnBackground([&] {
        // The sleep makes it likely that the wait starts while the work is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        returned = true;
    });
    TaskController::WaitForBackground();
    EXPECT_TRUE(returned);
}

TEST_F(TaskControllerTest, WorkLetsGoOfWhatItHoldsOnceItHasRun) {
    // What a save's work holds (the document) must not wait for the next piece of work.
    auto held = std::make_shared<int>(1);
    // Does not keep the int alive, so it expires only when both tasks have dropped their copies.
    const std::weak_ptr<int> watch = held;
    tasks.RunOnBackground([held] {});
    TaskController::WaitForBackground();
    // Moves the test's own reference away; otherwise the int would outlive both tasks.
    tasks.RunOnMainThread([held = std::move(held)] {});
    engine.Frame();
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskControllerTest, WorkInFlightMayFinishAfterTheControllerIsGone) {
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    bool handedIn = false;
    // Spins until released, which guarantees that the push comes after the controller's removal.
    tasks.RunOnBackground([&, queue = tasks.MainThreadQueue()] {
        while (!release) std::this_thread::yield();
        queue->Push([&] { handedIn = true; }, 0);
        finished = true;
    });
    engine.RemoveNow(tasks);
    release = true;
    while (!finished) std::this_thread::yield();
    engine.Frame();
    // The push itself must succeed, but no pass is left to run the callback.
    EXPECT_FALSE(handedIn);
}

}  // namespace
}  // namespace EntitySaveSystem::Util
