/*
 * Checks that queued animation steps run strictly in turn, each starting once the promise of the
 * one before it has settled, whether resolved or rejected. The first tests use a queue alone and
 * settle promises by hand, so whole chains run inside one Resolve or Reject call. The fixture
 * tests go through the shared manager, whose steps receive a promise instead of returning one, and
 * which can resolve it after a delay when engine frames are run.
 */
#include "feedback/animation_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "feedback/animation_queue_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/tween/tween_engine.h"

using host::Promise;

namespace {

TEST(AnimationQueueTest, StepsRunOneAfterAnother) {
    AnimationQueue queue;
    std::vector<std::string> log;
    // Copies of a Promise share one state: the steps return copies, and settling these two
    // originals is what moves the queue on.
    Promise first, second;
    Promise a = queue.Queue([&] {
        log.push_back("first starts");
        return first;
    });
    EXPECT_EQ(log, (std::vector<std::string>{"first starts"}));  // inside Queue
    Promise b = queue.Queue([&] {
        log.push_back("second starts");
        return second;
    });
    Promise c = queue.Queue([&] {
        log.push_back("third starts");
        return Promise::Resolved();
    });
    // Records the queue length at the moment `a` resolves: of three steps the first has left, so 2
    // remain.
    a.Then([&] { log.push_back("a resolved, " + std::to_string(queue.queue.size()) + " left"); });
    EXPECT_EQ(log.size(), 1u);
    first.Resolve();
    // The head leaves before its promise resolves; the next step was attached to it first.
    EXPECT_EQ(log,
              (std::vector<std::string>{"first starts", "second starts", "a resolved, 2 left"}));
    second.Resolve();  // the third finishes inside the same call
    EXPECT_EQ(log.back(), "third starts");
    EXPECT_TRUE(b.IsResolved());
    EXPECT_TRUE(c.IsResolved());
    EXPECT_TRUE(queue.queue.empty());
}

TEST(AnimationQueueTest, AFailedStepLeavesAndTheNextOneStarts) {
    AnimationQueue queue;
    Promise failing;
    bool nextRan = false;
    Promise a = queue.Queue([&] { return failing; });
    // A step that throws instead of returning a promise counts as failed, and the exception
    // becomes the reason of its rejection.
    Promise b = queue.Queue([]() -> Promise { throw std::runtime_error("no view"); });
    Promise c = queue.Queue([&] {
        nextRan = true;
        return Promise::Resolved();
    });
    // An exception_ptr cannot be read directly, so it is thrown again and caught to get at its
    // text.
    auto what = [](std::exception_ptr reason) {
        try {
            std::rethrow_exception(reason);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    };
    std::string whyA, whyB;
    a.Catch([&](std::exception_ptr reason) { whyA = what(reason); });
    b.Catch([&](std::exception_ptr reason) { whyB = what(reason); });
    // This one call settles all three: `a` is rejected, the second step starts and throws, and the
    // third then runs and resolves.
    failing.Reject("stopped");
    EXPECT_EQ(whyA, "stopped");
    EXPECT_EQ(whyB, "no view");
    EXPECT_TRUE(nextRan);
    EXPECT_TRUE(c.IsResolved());
    EXPECT_TRUE(queue.queue.empty());
}

struct QueueManagerTest : ::testing::Test {
    host::Engine engine;
    // Declared after `engine`, so that an engine already exists when the instance is asked for.
    AnimationQueueManager& manager = *AnimationQueueManager::Instance();
};

TEST_F(QueueManagerTest, TheManagerIsOnePersistentInstance) {
    EXPECT_EQ(AnimationQueueManager::Instance(), &manager);
    EXPECT_EQ(manager.Owner().Name(), "(singleton) AnimationQueueManager");
}

TEST_F(QueueManagerTest, StepsTakingAPromise) {
    int calls = 0;
    Promise held;
    Promise resolved = manager.QueueResolved([&](Promise p) {
        ++calls;
        EXPECT_TRUE(p.IsResolved());
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(resolved.IsResolved());
    // The action hands its promise out, and the step stays pending until that copy is resolved.
    Promise byAction = manager.Queue([&](Promise p) { held = p; });
    EXPECT_TRUE(byAction.IsPending());
    held.Resolve();
    EXPECT_TRUE(byAction.IsResolved());
}

TEST_F(QueueManagerTest, AutoResolvingStepsIgnoreTheEngineTimeScaleButNotTheTweenClocks) {
    // With the engine's time scale at 0, a delay on scaled time would never end; the global tween
    // scale of 2 should halve it instead.
    host::Time::SetTimeScale(0.f);
    host::Tweens(engine).SetGlobalTimeScale(2.f);
    Promise timed = manager.Queue([](Promise) {}, 1.f);
    for (int i = 0; i < 15; ++i) engine.Frame(1.f / 32.f);  // 0.47 s: 0.94 on the tween clock
    EXPECT_TRUE(timed.IsPending());
    // Frame 16 brings the tween clock to exactly 1.0 and frame 17 to 1.0625, so the result does
    // not hang on rounding at the boundary.
    engine.Frame(1.f / 32.f);
    engine.Frame(1.f / 32.f);
    EXPECT_TRUE(timed.IsResolved());
    // An action that resolves the promise itself is not resolved twice.
    host::LogCapture log;
    Promise early = manager.Queue([](Promise p) { p.Resolve(); }, 0.1f);
    // Ten frames are about 0.31 s, well past the 0.1 delay, so a second resolve would have
    // happened by now and left its warning in the log.
    for (int i = 0; i < 10; ++i) engine.Frame(1.f / 32.f);
    EXPECT_TRUE(early.IsResolved());
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
}

}  // namespace
