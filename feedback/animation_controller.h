#pragma once

#include "feedback/responsive_behavior.h"
#include "host/promise/promise.h"

// An animation put in its start pose by Rewind() and played by Play(), whose promise resolves
// when it ends.
class AnimationController : public ResponsiveBehavior {
    HOST_TYPE(AnimationController, ResponsiveBehavior)
  public:
    // UpdateState(), then Rewind().
    void OnCreate() override;

    virtual void Rewind() {}
    // A new pending promise; subclasses take it, start their animation and resolve it when the
    // animation ends. The base starts nothing.
    virtual host::Promise Play() { return host::Promise(); }
    // The authoring tool's test command.
    void TestPlay() { Play(); }
};
