#pragma once

#include <functional>

#include "feedback/animation_queue.h"
#include "host/core/singleton.h"
#include "host/promise/promise.h"

// The one global animation queue, for the whole run.
class AnimationQueueManager : public host::Singleton<AnimationQueueManager> {
    HOST_TYPE(AnimationQueueManager, host::Singleton<AnimationQueueManager>)
  public:
    host::Promise Queue(std::function<host::Promise()> func);
    // A step that hands a new pending promise to `action`, which resolves it when done.
    host::Promise Queue(std::function<void(host::Promise)> action);
    // The same, but the promise resolves by itself `autoResolveDelay` seconds later on the
    // tween clock (ignoring the engine's time scale); `action` should not resolve it.
    host::Promise Queue(std::function<void(host::Promise)> action, float autoResolveDelay);
    // A step that hands an already resolved promise to `action`: the queue moves on as soon as
    // `action` returns.
    host::Promise QueueResolved(std::function<void(host::Promise)> action);

    AnimationQueue queue;
};
