/*
 * Chains promise-returning steps so that each starts when the item before it settles. Queue
 * appends an item and either runs it through Dequeue or hooks Dequeue to its predecessor's
 * promise. Dequeue runs the head, removes it once its step settles, then settles the item's
 * promise, which triggers the next Dequeue.
 */
#include "feedback/animation_queue.h"

#include <exception>
#include <utility>

#include "host/core/log.h"

host::Promise AnimationQueue::Queue(std::function<host::Promise()> func) {
    queue.push_back({std::move(func), host::Promise()});
    host::Promise promise = queue.back().promise;
    if (queue.size() < 2) return Dequeue();
    // The next step starts once the one before it has left the queue, however it ended.
    std::weak_ptr<int> life = life_;
    auto next = [this, life] {
        if (!life.expired()) Dequeue();
    };
    // With A running and B waiting, queuing C makes the size 3 and hooks C to B at index 1.
    queue[queue.size() - 2].promise.Then(next, [next](std::exception_ptr) { next(); });
    return promise;
}

host::Promise AnimationQueue::Dequeue() {
    if (queue.empty()) {
        host::Log::Error("AnimationQueue: Dequeue on an empty queue");
        return host::Promise::Rejected("AnimationQueue: Dequeue on an empty queue");
    }
    // Copies: the step may queue more, which moves the items.
    std::function<host::Promise()> func = queue.front().func;
    host::Promise promise = queue.front().promise;
    host::Promise step;
    try {
        step = func ? func() : host::Promise::Resolved();
    } catch (...) {
        step = host::Promise::Rejected(std::current_exception());
    }
    std::weak_ptr<int> life = life_;
    step.Then(
        [this, life, promise]() mutable {
            if (life.expired()) return;
            // Erased before the promise settles: the follower's Dequeue must find its own item at
            // index 0, not run the finished one again.
            queue.erase(queue.begin());
            promise.Resolve();
        },
        [this, life, promise](std::exception_ptr reason) mutable {
            if (life.expired()) return;
            queue.erase(queue.begin());
            promise.Reject(reason);
        });
    return promise;
}
