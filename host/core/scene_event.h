#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/fields.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/type_info.h"

namespace host {

// An event whose listeners come from scene data (a target object's component and a method
// registered by name with TypeBuilder::Method) and from code at run time. Invoke calls the
// data listeners, then the run-time ones, each in the order added. A data listener's method
// takes the event's arguments, or none.
template <class... Args>
class SceneEvent {
  public:
    using Function = std::function<void(Args...)>;

    struct PersistentListener {
        Ref<Object> target;
        std::string method;
    };

    void AddPersistentListener(Object& target, std::string method) {
        persistent_.push_back({Ref<Object>(&target), std::move(method)});
    }
    const std::vector<PersistentListener>& PersistentListeners() const { return persistent_; }

    // Run-time listeners, removed by the same key (or target and method).
    void AddListener(const void* key, Function function) {
        listeners_.push_back(std::make_unique<Listener>(Listener{key, {}, std::move(function)}));
    }
    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        listeners_.push_back(std::make_unique<Listener>(
            Listener{target, Ref<Object>(target),
                     [target, method](Args... a) { (target->*method)(a...); }}));
    }
    void RemoveListener(const void* key) {
        for (auto& l : listeners_) {
            if (!l->removed && l->key == key) {
                l->removed = true;
                break;
            }
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l->removed = true;
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = persistent_.size();
        for (const auto& l : listeners_) n += l->removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        for (size_t i = 0; i < persistent_.size(); ++i) {
            // Copied: a listener may add to this event.
            const PersistentListener listener = persistent_[i];
            Object* target = listener.target.Get();
            if (!target) continue;
            if (const auto* call = MethodTable<Args...>::Find(target->Type(), listener.method)) {
                (*call)(*target, args...);
            } else if (const auto* plain = MethodTable<>::Find(target->Type(), listener.method)) {
                (*plain)(*target);
            } else {
                Log::Warning(target->Type().name + " has no method \"" + listener.method +
                             "\" that this event can call.");
            }
        }
        const size_t count = listeners_.size();
        ++invoking_;
        for (size_t i = 0; i < count; ++i) {
            Listener& l = *listeners_[i];
            if (l.removed) continue;
            if (l.guard.Handle() && !l.guard) {
                l.removed = true;  // its target is gone: drop it
                continue;
            }
            l.call(args...);
        }
        --invoking_;
        Compact();
    }

  private:
    struct Listener {
        const void* key;
        Ref<Object> guard;  // a listener whose target was removed is skipped
        Function call;
        bool removed = false;
    };
    void Compact() {
        if (invoking_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
    }

    std::vector<PersistentListener> persistent_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    int invoking_ = 0;
};

// In data: [{"target": "Path/To/Object", "component": "TypeName", "method": "Name"}]; without
// "component" the first component that has the method is called.
template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static void Read(const Json& json, SceneEvent<Args...>& event, LoadContext& context) {
        for (const Json& entry : json) {
            const std::string path = entry.at("target").get<std::string>();
            const std::string component = entry.value("component", std::string());
            const std::string method = entry.at("method").get<std::string>();
            context.Defer([&event, &context, path, component, method] {
                Object* target = FindTarget(context.ResolvePath(path), component, method);
                if (target) {
                    event.AddPersistentListener(*target, method);
                } else {
                    context.Problem("listener " + path + " " + component + "." + method +
                                    " not found");
                }
            });
        }
    }
    static Json Write(const SceneEvent<Args...>& event) {
        Json out = Json::array();
        for (const auto& l : event.PersistentListeners()) {
            if (!l.target) continue;
            out.push_back({{"target", ReferencePath(l.target.Get())},
                           {"component", l.target->Type().name},
                           {"method", l.method}});
        }
        return out;
    }

  private:
    static Object* FindTarget(SceneObject* object, const std::string& component,
                              const std::string& method);
};

// Defined in scene_event.cpp for every signature through this helper.
Object* FindListenerTarget(SceneObject* object, const std::string& component,
                           const std::function<bool(const TypeInfo&)>& hasMethod);

template <class... Args>
Object* FieldCodec<SceneEvent<Args...>>::FindTarget(SceneObject* object,
                                                    const std::string& component,
                                                    const std::string& method) {
    return FindListenerTarget(object, component, [&](const TypeInfo& type) {
        if (!component.empty()) return type.name == component;
        return MethodTable<Args...>::Find(type, method) || MethodTable<>::Find(type, method);
    });
}

}  // namespace host
