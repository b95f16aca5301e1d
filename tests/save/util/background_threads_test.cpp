#include "save/util/background_threads.h"

#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace EntitySaveSystem::Util {
namespace {

using namespace std::chrono_literals;

class BackgroundThreadsTest : public ::testing::Test {
  protected:
    ~BackgroundThreadsTest() override { threads.SetWatchFor(BackgroundThreads::kWatchFor); }

    // Hands over work and says whether it ran within a time no healthy thread takes.
    bool RunsSoon() {
        std::promise<void> ran;
        std::future<void> done = ran.get_future();
        threads.Start([&ran] { ran.set_value(); });
        return done.wait_for(5s) == std::future_status::ready;
    }

    BackgroundThreads& threads = BackgroundThreads::Get();
};

// An idle thread either watches for work by itself or sleeps until the hand-over wakes it;
// in both states the work must be taken, never left for a wake-up that does not come.
TEST_F(BackgroundThreadsTest, WorkHandedToAnIdleThreadRunsWhetherItWatchesOrSleeps) {
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watching" : "sleeping");
        threads.SetWatchFor(watch ? BackgroundThreads::Clock::duration(BackgroundThreads::kWatchFor)
                                  : BackgroundThreads::Clock::duration::zero());
        ASSERT_TRUE(RunsSoon());
        // The thread that ran it is idle again, watching or asleep.
        std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(RunsSoon());
    }
}

TEST_F(BackgroundThreadsTest, WorkNeverWaitsBehindOtherWork) {
    for (const bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watching" : "sleeping");
        threads.SetWatchFor(watch ? BackgroundThreads::Clock::duration(BackgroundThreads::kWatchFor)
                                  : BackgroundThreads::Clock::duration::zero());
        std::promise<void> second;
        std::future<void> secondRan = second.get_future();
        std::promise<bool> first;
        std::future<bool> firstSaw = first.get_future();
        threads.Start(
            [&] { first.set_value(secondRan.wait_for(5s) == std::future_status::ready); });
        threads.Start([&] { second.set_value(); });
        ASSERT_EQ(firstSaw.wait_for(10s), std::future_status::ready);
        EXPECT_TRUE(firstSaw.get());
    }
}

}  // namespace
}  // namespace EntitySaveSystem::Util
