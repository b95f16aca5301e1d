#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/inplace_function.h"

namespace host {

enum class PromiseState { Pending, Resolved, Rejected };

// A promise for the end of something that takes time (an animation, a message). It is settled
// once: resolved, or rejected with a reason. Continuations attached with Then run in the order
// they were attached, when it settles; one attached to a settled promise runs at once. Copies
// share one state. Main thread only.
class Promise {
  public:
    // A new pending promise.
    Promise();
    static Promise Resolved();
    static Promise Rejected(std::exception_ptr reason);
    static Promise Rejected(std::string_view message);

    PromiseState State() const;
    bool IsPending() const { return State() == PromiseState::Pending; }
    bool IsResolved() const { return State() == PromiseState::Resolved; }
    bool IsRejected() const { return State() == PromiseState::Rejected; }
    // The reason of a rejected promise, else null.
    std::exception_ptr Reason() const;

    // Settles a pending promise and runs its continuations. A promise settles only once: on a
    // settled one these do nothing, log a warning and return false.
    bool Resolve();
    bool Reject(std::exception_ptr reason);
    bool Reject(std::string_view message);

    // Runs `onResolved` once this promise is resolved and returns a promise for what follows:
    // when `onResolved` returns nothing, that promise resolves after it; when it returns a
    // promise, it settles as that one does. A rejection (or an exception thrown by
    // `onResolved`) passes on to the returned promise.
    template <class F>
    Promise Then(F&& onResolved) const;
    // The same, with `onRejected(std::exception_ptr)` handling a rejection; the returned promise
    // then resolves after it.
    template <class F, class R>
    Promise Then(F&& onResolved, R&& onRejected) const;
    // Handles a rejection; the returned promise resolves after `onRejected`, or at once when
    // this one resolves.
    template <class R>
    Promise Catch(R&& onRejected) const;

    bool operator==(const Promise& other) const { return core_ == other.core_; }

  private:
    struct Core;
    using Continuation = InplaceFunction<void(Core&)>;

    explicit Promise(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    void Attach(Continuation continuation) const;
    static bool Settle(const std::shared_ptr<Core>& core, PromiseState state,
                       std::exception_ptr reason);
    static PromiseState StateOf(const Core& core);
    static std::exception_ptr ReasonOf(const Core& core);

    // Runs `f` for the outcome of `core` and settles `next` from what it does.
    template <class F>
    static void RunInto(Promise next, F& f);

    std::shared_ptr<Core> core_;
};

template <class F>
void Promise::RunInto(Promise next, F& f) {
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, Promise>) {
            Promise inner = f();
            inner.Attach([next](Core& settled) mutable {
                if (StateOf(settled) == PromiseState::Resolved) {
                    next.Resolve();
                } else {
                    next.Reject(ReasonOf(settled));
                }
            });
        } else {
            static_assert(std::is_void_v<std::invoke_result_t<F&>>,
                          "a continuation returns nothing or a Promise");
            f();
            next.Resolve();
        }
    } catch (...) {
        if (next.IsPending()) next.Reject(std::current_exception());
    }
}

template <class F>
Promise Promise::Then(F&& onResolved) const {
    Promise next;
    Attach([next, f = std::forward<F>(onResolved)](Core& settled) mutable {
        if (StateOf(settled) == PromiseState::Resolved) {
            RunInto(next, f);
        } else {
            next.Reject(ReasonOf(settled));
        }
    });
    return next;
}

template <class F, class R>
Promise Promise::Then(F&& onResolved, R&& onRejected) const {
    Promise next;
    Attach([next, f = std::forward<F>(onResolved),
            r = std::forward<R>(onRejected)](Core& settled) mutable {
        if (StateOf(settled) == PromiseState::Resolved) {
            RunInto(next, f);
        } else {
            auto handle = [&r, reason = ReasonOf(settled)] { r(reason); };
            RunInto(next, handle);
        }
    });
    return next;
}

template <class R>
Promise Promise::Catch(R&& onRejected) const {
    return Then([] {}, std::forward<R>(onRejected));
}

}  // namespace host
