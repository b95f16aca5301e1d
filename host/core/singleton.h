#pragma once

#include <mutex>
#include <string>

#include "host/core/component.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/ref.h"
#include "host/core/scene_object.h"

namespace host {

namespace detail {
// Static state of one singleton type, for one engine run: a new engine starts afresh.
template <class State>
State& PerRun() {
    static State state;
    static uint64_t run = 0;
    const uint64_t current = Engine::Current().RunId();
    if (run != current) {
        state = State{};
        run = current;
    }
    return state;
}
}  // namespace detail

// A component type with one instance for the whole run, reached through Instance(): found in
// the loaded scenes, or made on a new object that survives scene loads. Once an instance has
// been removed (as at quit), it never makes another. T derives from Singleton<T>.
template <class T>
class Singleton : public Component {
  public:
    static T* Instance() {
        Statics& s = detail::PerRun<Statics>();
        if (s.applicationIsQuitting) {
            Log::Warning(
                "[Singleton] Instance '" + TypeName() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(Lock());
        if (!s._instance) {
            Engine& engine = Engine::Current();
            s._instance = engine.FindFirst<T>();
            if (engine.FindAll<T>().size() > 1) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
            } else if (!s._instance) {
                SceneObject& object = engine.CreateObject("(singleton) " + TypeName());
                s._instance = &object.Add<T>();
                engine.KeepAcrossSceneLoads(object);
                Log::Info("[Singleton] An instance of " + TypeName() +
                          " is needed in the scene, so '" + object.ToString() +
                          "' was created with " + Engine::kKeepAcrossSceneLoadsName + ".");
            } else {
                Log::Info("[Singleton] Using instance already created: " +
                          s._instance->Owner().Name());
            }
        }
        return s._instance.Get();
    }

    void OnRemove() override {
        Component::OnRemove();
        detail::PerRun<Statics>().applicationIsQuitting = true;
    }

  private:
    struct Statics {
        Ref<T> _instance;
        bool applicationIsQuitting = false;
    };
    static std::string TypeName() { return T::StaticType().name; }
    // Re-entrant: the new instance's creation step may read Instance itself.
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

// A component type whose one instance is looked up in the loaded scenes and forgotten when it
// is removed. It never creates anything.
template <class T>
class SceneSingleton : public Component {
  public:
    static T* Instance() {
        Statics& s = detail::PerRun<Statics>();
        if (!s.instance) s.instance = Engine::Current().FindFirst<T>();
        return s.instance.Get();
    }

  protected:
    void OnRemove() override {
        Component::OnRemove();
        detail::PerRun<Statics>().instance = nullptr;
    }

  private:
    struct Statics {
        Ref<T> instance;
    };
};

}  // namespace host
