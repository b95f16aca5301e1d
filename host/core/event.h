#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/object.h"

namespace host {

// The argument of events that carry nothing but their sender.
struct EventArgs {
    static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

// A multicast event whose handlers take the sender and an argument object. Handlers are added
// and removed by identity (target and method, a free function, or an explicit key for a
// lambda). Raising calls the handlers present when the raise began, in subscription order;
// a handler removed during a raise is skipped, one added waits for the next raise, and a
// handler whose target object has been removed is never called.
template <class Args = EventArgs>
class Event {
  public:
    using Function = std::function<void(Object* sender, const Args& args)>;

    template <class T>
    void Add(T* target, void (T::*method)(Object*, const Args&)) {
        Push(Identify(target, method), Guard(target),
             [target, method](Object* s, const Args& a) { (target->*method)(s, a); });
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Object*, const Args&)) {
        RemoveIdentity(Identify(target, method));
    }

    void Add(void (*function)(Object*, const Args&)) {
        Push(Identify(reinterpret_cast<const void*>(function), 0), {}, function);
    }
    void Remove(void (*function)(Object*, const Args&)) {
        RemoveIdentity(Identify(reinterpret_cast<const void*>(function), 0));
    }

    // A lambda, removed again through the same key.
    void Add(const void* key, Function function) {
        Push(Identify(key, 1), {}, std::move(function));
    }
    void Remove(const void* key) { RemoveIdentity(Identify(key, 1)); }

    void Raise(Object* sender, const Args& args = Args{}) {
        const size_t count = handlers_.size();
        ++raising_;
        for (size_t i = 0; i < count; ++i) {
            // Handlers live on the heap so that one added during the raise moves none of them.
            Handler& handler = *handlers_[i];
            if (handler.removed) continue;
            if (handler.guard && !objects::IsAlive(handler.guard)) {
                handler.removed = true;
                continue;
            }
            handler.call(sender, args);
        }
        if (--raising_ == 0) Compact();
    }

    bool HasHandlers() const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [](const auto& h) { return !h->removed; });
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                 [](const auto& h) { return !h->removed; }));
    }
    void Clear() {
        for (auto& h : handlers_) h->removed = true;
        if (raising_ == 0) Compact();
    }

  private:
    using Identity = std::array<unsigned char, sizeof(void*) + 2 * sizeof(void*) + 1>;

    struct Handler {
        Identity identity;
        ObjectId guard;
        Function call;
        bool removed = false;
    };

    template <class T, class M>
    static Identity Identify(T* target, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Identity id{};
        const void* t = target;
        std::memcpy(id.data(), &t, sizeof t);
        std::memcpy(id.data() + sizeof t, &method, sizeof method);
        id.back() = 2;
        return id;
    }
    static Identity Identify(const void* key, unsigned char kind) {
        Identity id{};
        std::memcpy(id.data(), &key, sizeof key);
        id.back() = kind;
        return id;
    }
    template <class T>
    static ObjectId Guard(T* target) {
        if constexpr (std::derived_from<T, Object>) {
            return static_cast<const Object*>(target)->Handle();
        } else {
            return {};
        }
    }

    void Push(const Identity& identity, ObjectId guard, Function call) {
        handlers_.push_back(std::make_unique<Handler>(Handler{identity, guard, std::move(call)}));
    }
    void RemoveIdentity(const Identity& identity) {
        // Like a multicast delegate: removes the last matching subscription.
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (!(*it)->removed && (*it)->identity == identity) {
                (*it)->removed = true;
                break;
            }
        }
        if (raising_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(handlers_, [](const auto& h) { return h->removed; });
    }

    std::vector<std::unique_ptr<Handler>> handlers_;
    int raising_ = 0;
};

}  // namespace host
