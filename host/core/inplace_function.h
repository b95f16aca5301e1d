#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace host {

template <class Signature, size_t Capacity = 48>
class InplaceFunction;

// A move-only callable that keeps callables of up to `Capacity` bytes inside itself, so storing
// a lambda with a few captures (a pointer, a reference, a promise, a string) allocates nothing.
// Larger callables still work; they are kept on the heap.
template <class R, class... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
  public:
    template <class F>
    static constexpr bool kFitsInline =
        sizeof(F) <= Capacity &&
        alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;

    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InplaceFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }

    InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    // Replaces the held callable. An empty std::function or null function pointer leaves this
    // empty, so `if (f)` keeps its meaning.
    template <class F>
    void Emplace(F&& f) {
        using Stored = std::decay_t<F>;
        Reset();
        if constexpr (kNullable<Stored>) {
            if (f == nullptr) return;
        }
        if constexpr (kFitsInline<Stored>) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
            ops_ = &kInlineOps<Stored>;
        } else {
            ::new (static_cast<void*>(storage_)) Stored*(new Stored(std::forward<F>(f)));
            ops_ = &kHeapOps<Stored>;
        }
        invoke_ = ops_->invoke;
    }

    void Reset() {
        if (ops_) {
            const Ops* ops = ops_;
            ops_ = nullptr;
            ops->destroy(storage_);
        }
    }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) { return invoke_(storage_, std::forward<Args>(args)...); }

  private:
    template <class F>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};
    template <class F>
    static constexpr bool kNullable =
        std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value;

    using Invoke = R (*)(void* storage, Args&&... args);
    struct Ops {
        Invoke invoke;
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <class F>
    static constexpr Ops kInlineOps = {
        [](void* storage, Args&&... args) -> R {
            return std::invoke(*std::launder(static_cast<F*>(storage)),
                               std::forward<Args>(args)...);
        },
        [](void* to, void* from) noexcept {
            F* source = std::launder(static_cast<F*>(from));
            ::new (to) F(std::move(*source));
            source->~F();
        },
        [](void* storage) noexcept { std::launder(static_cast<F*>(storage))->~F(); },
    };

    template <class F>
    static constexpr Ops kHeapOps = {
        [](void* storage, Args&&... args) -> R {
            return std::invoke(**static_cast<F**>(storage), std::forward<Args>(args)...);
        },
        [](void* to, void* from) noexcept { *static_cast<F**>(to) = *static_cast<F**>(from); },
        [](void* storage) noexcept { delete *static_cast<F**>(storage); },
    };

    void MoveFrom(InplaceFunction& other) noexcept {
        if (other.ops_) {
            other.ops_->move(storage_, other.storage_);
            ops_ = other.ops_;
            invoke_ = other.invoke_;
            other.ops_ = nullptr;
        }
    }

    // The call pointer first: with the start of the storage it shares a cache line however
    // large the capacity. It is kept here as well as in Ops to save a load per call.
    Invoke invoke_ = nullptr;
    const Ops* ops_ = nullptr;
    alignas(void*) std::byte storage_[Capacity];
};

}  // namespace host
