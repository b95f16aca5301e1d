/*
 * Wraps callback-style actions as promise-returning steps and passes them to the one
 * AnimationQueue. An action runs when its step reaches the head, which is inside the Queue call
 * only if the queue was empty.
 */
#include "feedback/animation_queue_manager.h"

#include <utility>

#include "host/core/engine.h"
#include "host/tween/tween_engine.h"

HOST_DEFINE_TYPE(AnimationQueueManager, "AnimationQueueManager", [](auto&) {})

host::Promise AnimationQueueManager::Queue(std::function<host::Promise()> func) {
    return queue.Queue(std::move(func));
}

host::Promise AnimationQueueManager::Queue(std::function<void(host::Promise)> action) {
    return queue.Queue([action = std::move(action)] {
        host::Promise promise;
        action(promise);
        return promise;
    });
}

host::Promise AnimationQueueManager::Queue(std::function<void(host::Promise)> action,
                                           float autoResolveDelay) {
    return queue.Queue([action = std::move(action), autoResolveDelay] {
        host::Promise promise;
        action(promise);
        // Created after the action returns, so time spent waiting in the queue does not count:
        // with a delay of 2, a step that waited 5 seconds still gets its 2.
        host::Tweens()
            .DelayedCall(autoResolveDelay,
                         [promise]() mutable {
                             // An action that resolved it after all is not resolved twice.
                             if (promise.IsPending()) promise.Resolve();
                         })
            .SetIgnoreEngineTimeScale(true);
        return promise;
    });
}

host::Promise AnimationQueueManager::QueueResolved(std::function<void(host::Promise)> action) {
    return queue.Queue([action = std::move(action)] {
        host::Promise promise = host::Promise::Resolved();
        // An exception from the action leaves the step before the resolved promise is returned;
        // Dequeue catches it and rejects the item.
        action(promise);
        return promise;
    });
}
