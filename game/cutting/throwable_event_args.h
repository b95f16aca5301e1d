#pragma once

#include "host/core/event.h"

class ThrowableController;

// The argument of the cutting manager's events: the throwable they concern.
struct ThrowableEventArgs : host::EventArgs {
    explicit ThrowableEventArgs(ThrowableController& cutThrowable) : throwable(&cutThrowable) {}
    ThrowableController* const throwable;
};
