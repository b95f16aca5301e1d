/*
 * Tests promises that run their continuations synchronously, inside Resolve, Reject or, if already
 * settled, inside Then itself. Then returns a new promise that settles from the continuation's
 * outcome: a plain return resolves it, a throw rejects it, and a returned promise is waited for.
 * Copies of a Promise are handles to one shared state, and a rejection nobody has handled is
 * logged when that state is dropped.
 */
#include "host/promise/promise.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/log.h"

using host::LogCapture;
using host::LogLevel;
using host::Promise;
using host::PromiseState;

namespace {

// Rethrowing is the way to reach the object behind an exception_ptr. The reason must not be null,
// and an exception not derived from std::exception passes on to the caller.
std::string What(const std::exception_ptr& reason) {
    try {
        std::rethrow_exception(reason);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(PromiseTest, ContinuationsRunInAttachmentOrderAndLateOnesRunAtOnce) {
    std::vector<std::string> order;
    Promise promise;
    EXPECT_TRUE(promise.IsPending());
    promise.Then([&] { order.push_back("first"); });
    promise.Then([&] {
        order.push_back("second");
        // Attached while the promise settles: runs after the ones already waiting.
        promise.Then([&] { order.push_back("attached meanwhile"); });
    });
    promise.Then([&] { order.push_back("third"); });
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(promise.Resolve());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third", "attached meanwhile"}));
    promise.Then([&] { order.push_back("late"); });
    EXPECT_EQ(order.back(), "late");
    EXPECT_TRUE(promise.IsResolved());
}

TEST(PromiseTest, ThenWithAPromiseWaitsForIt) {
    Promise first;
    Promise second;
    std::vector<std::string> order;
    // The chained promise hangs on second as well: resolving first runs one step and leaves it
    // pending.
    Promise chained = first
                          .Then([&] {
                              order.push_back("first done");
                              return second;
                          })
                          .Then([&] { order.push_back("second done"); });
    first.Resolve();
    EXPECT_EQ(order, (std::vector<std::string>{"first done"}));
    EXPECT_TRUE(chained.IsPending());
    second.Resolve();
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
    EXPECT_TRUE(chained.IsResolved());
    // Already settled all along: the whole chain settles inside the call.
    bool ran = false;
    // No outside Resolve is involved, so the flag can only be set during this statement.
    Promise::Resolved().Then([] { return Promise::Resolved(); }).Then([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(PromiseTest, RejectionsPassDownTheChainUntilHandled) {
    Promise source;
    bool skipped = true;
    std::string caught;
    Promise handled = source.Then([&] { skipped = false; })
                          .Then([&] { skipped = false; })
                          .Catch([&](std::exception_ptr reason) { caught = What(reason); });
    source.Reject("no stage");
    EXPECT_TRUE(skipped);
    EXPECT_EQ(caught, "no stage");
    EXPECT_TRUE(handled.IsResolved());

    // A continuation that throws rejects what follows it.
    Promise thrown = Promise::Resolved().Then([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(thrown.IsRejected());
    EXPECT_EQ(What(thrown.Reason()), "boom");
    std::string second;
    // With two arguments the second receives the rejection and the first is skipped.
    thrown.Then([] {}, [&](std::exception_ptr reason) { second = What(reason); });
    EXPECT_EQ(second, "boom");
}

TEST(PromiseTest, SettlesOnlyOnce) {
    LogCapture log;
    int runs = 0;
    Promise promise;
    promise.Then([&] { ++runs; });
    EXPECT_TRUE(promise.Resolve());
    EXPECT_FALSE(promise.Resolve());
    EXPECT_FALSE(promise.Reject("late"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(promise.IsResolved());
    // One warning for each refused attempt; neither changes the state or runs the continuation
    // again.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(PromiseTest, ARejectionNobodyHandlesIsLoggedWhenDropped) {
    LogCapture log;
    { Promise::Rejected("lost"); }
    // The temporary was the only handle, so the rejection is reported as soon as its statement
    // ends.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], "Promise rejected and never handled: lost");
    {
        // Catch counts as handling even with an empty body, and the promise it returns is
        // resolved, so neither is logged.
        Promise::Rejected("seen").Catch([](std::exception_ptr) {});
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(PromiseTest, AContinuationMayDropTheLastHandle) {
    auto owner = std::make_unique<std::optional<Promise>>(Promise());
    Promise copy = **owner;
    bool ran = false;
    // Destroys the owner's handle while the continuations are still being run; the one attached
    // after it must run all the same.
    copy.Then([&] { owner.reset(); });
    copy.Then([&] { ran = true; });
    Promise resolver = copy;
    // Points copy at a new promise, which leaves the owner and resolver as the handles to the old
    // state.
    copy = Promise();
    resolver.Resolve();
    EXPECT_TRUE(ran);
}

}  // namespace
