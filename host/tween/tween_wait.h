#pragma once

#include "host/core/routine.h"
#include "host/tween/tween.h"

namespace host {

// In a frame routine: co_await WaitForTween(tween) goes on once the tween has ended (completed
// or killed).
inline detail::WaitAwaiter WaitForTween(Tween tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace host
