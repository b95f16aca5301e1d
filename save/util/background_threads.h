#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace EntitySaveSystem::Util {

// Threads that stay for the life of the program and run the work handed to them. Work never
// waits behind other work: when every thread is busy, one more is started.
//
// Waking a sleeping thread costs the thread that hands the work over a system call, and the
// kernel's wake-up of an idle core with it: 10-25 us on a virtual machine, where that is an
// exit to the hypervisor. A save every 2 s would pay it every time. So when work comes at a
// steady pace (at most kWatchFor apart), an idle thread expects the next hand-over one
// interval after the last was taken: it sleeps until kLead before that moment, then looks for work
// by itself every kWatchPeriod until kLead after it. Work handed over while it watches costs a
// queue push and nothing more, and starts at most a period later; work that comes at another
// moment wakes a thread as before. Watching costs a few timer wake-ups of the thread's own
// core per hand-over, not a tick all the time (that was 3.7 ms of CPU a second here).
class BackgroundThreads {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWatchPeriod{16};
    static constexpr std::chrono::milliseconds kLead{50};
    static constexpr std::chrono::seconds kWatchFor{10};

    // Never destroyed: a detached thread may still wait in it while the program exits.
    static BackgroundThreads& Get();

    // With the rest of the save's code (see BaseSaveManager).
    [[gnu::hot]] void Start(std::function<void()> action);
    // Work that no thread has taken yet is taken now: for a caller about to wait for it.
    void Hurry();
    // The longest interval between hand-overs that idle threads watch for; zero puts every
    // idle thread to sleep at once, to be woken by the next hand-over.
    void SetWatchFor(Clock::duration watchFor);

  private:
    void Run();
    // Waits for work with the lock held.
    void WaitForWork(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    // Work not taken yet: from workTaken_ on. A vector rather than a deque, emptied whenever
    // all is taken, so that handing over work allocates nothing once it has its capacity.
    std::vector<std::function<void()>> work_;
    size_t workTaken_ = 0;
    size_t WorkLeft() const { return work_.size() - workTaken_; }
    size_t waiting_ = 0;   // threads waiting for work; each takes one item
    size_t watching_ = 0;  // those of them that look for it by themselves
    Clock::duration watchFor_ = kWatchFor;
    Clock::time_point lastTaken_;  // when the last work was taken
    Clock::duration interval_{};   // between the last two takes; zero before two
};

}  // namespace EntitySaveSystem::Util
