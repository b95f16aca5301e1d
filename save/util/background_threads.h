#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace EntitySaveSystem::Util {

// Threads that stay for the life of the program and run the work handed to them. Work never
// waits behind other work: when every thread is busy, one more is started.
//
// Waking a sleeping thread costs the thread that hands the work over a system call, and the
// kernel's wake-up of an idle core with it: 10-25 us on a virtual machine, where that is an
// exit to the hypervisor. A save every 2 s would pay it every time. So a thread that ran work
// in the last kWatchFor (by default) does not sleep for good: it looks for work by itself
// every kWatchPeriod, and work handed over meanwhile costs a queue push and nothing more; the
// write starts at most a period later. After that long without work it sleeps until woken.
// The watching costs one timer wake-up a period on the thread's own core (a game at 60 Hz
// wakes as often for its frames).
class BackgroundThreads {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWatchPeriod{16};
    static constexpr std::chrono::seconds kWatchFor{10};

    // Never destroyed: a detached thread may still wait in it while the program exits.
    static BackgroundThreads& Get();

    void Start(std::function<void()> action);
    // Work that no thread has taken yet is taken now: for a caller about to wait for it.
    void Hurry();
    // How long an idle thread watches for work; zero puts every idle thread to sleep at once,
    // to be woken by the next hand-over.
    void SetWatchFor(Clock::duration watchFor);

  private:
    void Run();
    // Waits for work with the lock held; `lastWork` is when this thread last ran some.
    void WaitForWork(std::unique_lock<std::mutex>& lock, Clock::time_point lastWork);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    size_t waiting_ = 0;   // threads waiting for work; each takes one item
    size_t watching_ = 0;  // those of them that look for it by themselves
    Clock::duration watchFor_ = kWatchFor;
};

}  // namespace EntitySaveSystem::Util
