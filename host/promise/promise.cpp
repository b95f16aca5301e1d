/*
 * Keeps the outcome and the waiting continuations in a Core that copies of a promise share.
 * Resolve and Reject go through Settle, which records the outcome and then drains the list; Attach
 * adds to that list or, once it is drained, calls the continuation directly. Continuations run
 * inside the caller's own call, so Resolve returns only after they have run.
 */
#include "host/promise/promise.h"

#include <stdexcept>
#include <string>

#include "host/core/log.h"

namespace host {

struct Promise::Core {
    PromiseState state = PromiseState::Pending;
    std::exception_ptr reason;
    std::vector<Continuation> continuations;
    bool settling = false;
    bool observed = false;  // a continuation has seen, or will see, the outcome

    ~Core() {
        // Runs when the last shared owner goes. Only Attach sets the flag, so reading State or
        // Reason does not count as handling a rejection.
        if (state == PromiseState::Rejected && !observed) {
            Log::Error("Promise rejected and never handled: " + Describe(reason));
        }
    }

    static std::string Describe(const std::exception_ptr& reason) {
        try {
            if (reason) std::rethrow_exception(reason);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "(not a standard exception)";
        }
        return "(no reason)";
    }
};

Promise::Promise() : core_(std::make_shared<Core>()) {}

Promise Promise::Resolved() {
    Promise promise;
    promise.core_->state = PromiseState::Resolved;
    return promise;
}

Promise Promise::Rejected(std::exception_ptr reason) {
    Promise promise;
    promise.core_->state = PromiseState::Rejected;
    promise.core_->reason = std::move(reason);
    return promise;
}

Promise Promise::Rejected(std::string_view message) {
    return Rejected(std::make_exception_ptr(std::runtime_error(std::string(message))));
}

PromiseState Promise::State() const {
    return core_->state;
}

std::exception_ptr Promise::Reason() const {
    return core_->reason;
}

PromiseState Promise::StateOf(const Core& core) {
    return core.state;
}

std::exception_ptr Promise::ReasonOf(const Core& core) {
    return core.reason;
}

bool Promise::Resolve() {
    return Settle(core_, PromiseState::Resolved, nullptr);
}

bool Promise::Reject(std::exception_ptr reason) {
    return Settle(core_, PromiseState::Rejected, std::move(reason));
}

bool Promise::Reject(std::string_view message) {
    return Reject(std::make_exception_ptr(std::runtime_error(std::string(message))));
}

bool Promise::Settle(const std::shared_ptr<Core>& core, PromiseState state,
                     std::exception_ptr reason) {
    if (core->state != PromiseState::Pending) {
        Log::Warning(state == PromiseState::Resolved
                         ? "Promise: Resolve on a promise that has already settled is ignored"
                         : "Promise: Reject on a promise that has already settled is ignored");
        return false;
    }
    // A continuation may drop the last handle to this promise; keep it alive until the end.
    std::shared_ptr<Core> keep = core;
    // The outcome is stored before the loop, so continuations can read it and a nested Resolve or
    // Reject is turned away above.
    keep->state = state;
    keep->reason = std::move(reason);
    keep->settling = true;
    // Continuations attached while these run join the end of the list, so the order of
    // attachment holds.
    for (size_t i = 0; i < keep->continuations.size(); ++i) {
        // Moved out first, because a nested Attach may reallocate the vector while this
        // continuation is running.
        Continuation continuation = std::move(keep->continuations[i]);
        continuation(*keep);
    }
    keep->continuations.clear();
    keep->settling = false;
    return true;
}

void Promise::Attach(Continuation continuation) const {
    // Set even when the continuation only passes a rejection on: the promise returned by Then has
    // its own Core to report it.
    core_->observed = true;
    // With A and B waiting, a C attached by A is queued here, giving A, B, C; run at once, it
    // would overtake B.
    if (core_->state == PromiseState::Pending || core_->settling) {
        core_->continuations.push_back(std::move(continuation));
    } else {
        std::shared_ptr<Core> keep = core_;
        continuation(*keep);
    }
}

}  // namespace host
