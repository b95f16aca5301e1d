#include "save/util/background_threads.h"

#include <sys/prctl.h>

#include <cstddef>
#include <exception>
#include <string>
#include <thread>

#include "host/core/log.h"

namespace EntitySaveSystem::Util {

BackgroundThreads& BackgroundThreads::Get() {
    static BackgroundThreads* threads = new BackgroundThreads;
    return *threads;
}

void BackgroundThreads::Start(std::function<void()> action) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(action));
        if (WorkLeft() > waiting_) {
            std::thread([this] { Run(); }).detach();
            return;
        }
        wake = WorkLeft() > watching_;
    }
    // A sleeping thread is needed; which one wakes is not ours to choose, so all of them.
    if (wake) wake_.notify_all();
}

void BackgroundThreads::SetWatchFor(Clock::duration watchFor) {
    {
        std::lock_guard lock(mutex_);
        watchFor_ = watchFor;
    }
    wake_.notify_all();  // watching threads look at the new length now
}

void BackgroundThreads::Hurry() {
    {
        std::lock_guard lock(mutex_);
        if (WorkLeft() == 0) return;
    }
    wake_.notify_all();
}

void BackgroundThreads::WaitForWork(std::unique_lock<std::mutex>& lock) {
    ++waiting_;
    bool watching = false;
    const auto watch = [&](bool on) {
        if (on == watching) return;
        watching = on;
        if (on) {
            ++watching_;
        } else {
            --watching_;
        }
    };
    while (WorkLeft() == 0) {
        const bool steady = interval_ > Clock::duration::zero() && interval_ <= watchFor_;
        const Clock::time_point expected = lastTaken_ + interval_;
        const Clock::time_point now = Clock::now();
        if (steady && now < expected - kLead) {
            watch(false);
            wake_.wait_until(lock, expected - kLead);
        } else if (steady && now < expected + kLead && (watching || watching_ == 0)) {
            // One thread watches; the others sleep.
            watch(true);
            wake_.wait_for(lock, kWatchPeriod);
        } else {
            watch(false);
            wake_.wait(lock);
        }
    }
    watch(false);
    --waiting_;
}

// Detached: a thread may still wait here while the program exits.
void BackgroundThreads::Run() {
    // The watch's timer may fire a little late, so that the kernel can fold it into another
    // wake-up of the core.
    ::prctl(PR_SET_TIMERSLACK, 2'000'000UL);
    std::unique_lock lock(mutex_);
    for (;;) {
        WaitForWork(lock);
        // The pace is timed here, not by the thread that hands work over: there the clock's
        // code is cold at every save (about 1 us), here it is the watch's own. A watching
        // thread takes work at most a period late, well within the lead.
        const Clock::time_point now = Clock::now();
        if (lastTaken_ != Clock::time_point{}) interval_ = now - lastTaken_;
        lastTaken_ = now;
        std::function<void()> action = std::move(work_[workTaken_++]);
        if (WorkLeft() == 0 || workTaken_ >= 64) {  // work that keeps coming: the taken go
            work_.erase(work_.begin(), work_.begin() + static_cast<std::ptrdiff_t>(workTaken_));
            workTaken_ = 0;
        }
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

}  // namespace EntitySaveSystem::Util
