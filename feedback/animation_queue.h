#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/promise/promise.h"

// One step of an animation queue.
struct AnimationQueueItem {
    // Starts the step; the promise it returns resolves when the step's own work is done.
    std::function<host::Promise()> func;
    // Handed to whoever queued the step: resolves once the step has finished and left the queue.
    host::Promise promise;
};

// Runs promise-returning steps strictly one after another, first in, first out. The item at
// index 0 is the one running. A step whose promise is rejected (or whose function throws)
// does not stall the queue: it leaves, its item's promise is rejected with the same reason,
// and the next step starts.
class AnimationQueue {
  public:
    AnimationQueue() = default;
    // Its continuations refer to it: it stays where it was made.
    AnimationQueue(const AnimationQueue&) = delete;
    AnimationQueue& operator=(const AnimationQueue&) = delete;

    // Appends a step; on an empty queue it starts at once, inside this call.
    host::Promise Queue(std::function<host::Promise()> func);
    // Starts the step at the head.
    host::Promise Dequeue();

    std::vector<AnimationQueueItem> queue;

  private:
    // Continuations that outlive the queue (a step resolved after its owner was removed) find
    // this expired and do nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
