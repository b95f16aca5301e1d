#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/random.h"
#include "host/core/routine.h"
#include "host/core/scene.h"
#include "host/core/time.h"

namespace host {

class Input;
class TweenEngine;

// Points of the frame at which engine services (physics, animators, tweens, layout, render)
// hook in. See Engine::Frame for the order.
enum class FrameStage { FixedStep, Animation, Tweens, Late, Render, Count };

struct EngineOptions {
    uint64_t seed = 1;
};

// Owns the scenes and runs frames. One engine is current at a time (the one constructed last
// and still alive); static per-type state such as singletons belongs to that engine's run.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();
    // Distinct for every engine constructed in this process.
    uint64_t RunId() const { return runId_; }

    // One frame of `deltaTime` unscaled seconds:
    //  1 clocks and input; 2 pending first-frame steps; 3 fixed steps (and the FixedStep hooks);
    //  4 per-frame steps in execution order; 5 frame routines; 6 Animation hooks; 7 tweens;
    //  8 late per-frame steps and Late hooks; 9 Render hooks; 10 deferred removals, then a
    //  scene load asked for during the frame.
    void Frame(float deltaTime = 1.f / 60.f);
    bool InFrame() const { return inFrame_; }

    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    Random& Rand() { return random_; }
    Input& GetInput() { return *input_; }
    TweenEngine& Tweens() { return *tweens_; }

    void AddStageHook(FrameStage stage, std::function<void()> hook);

    // Scenes.
    Scene& ActiveScene() { return *activeScene_; }
    Scene& KeptScene() { return *keptScene_; }
    // Replaces the active scene: every object not kept across loads is removed, `build` makes
    // the new one, then every creation and enable step runs (in execution order) before any
    // first-frame step. Asked for during a frame, it happens at the end of that frame.
    void LoadScene(std::string name, std::function<void()> build);
    // Moves the object's root into the scene kept across loads.
    void KeepAcrossSceneLoads(SceneObject& object);
    static constexpr const char* kKeepAcrossSceneLoadsName = "KeepAcrossSceneLoads";

    // Creates an object; under an active parent (or at the root of the active scene) its
    // components' creation steps run as they are added.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // The same with a layout rectangle as its transform, on layer "UI".
    SceneObject& CreateUiObject(std::string name, Transform* parent = nullptr);

    // Deferred to the end of the frame: disable step, then removal step, then the object is
    // gone and every Ref to it reads as null.
    void Remove(Component& component);
    void Remove(SceneObject& object);
    // At once.
    void RemoveNow(Component& component);
    void RemoveNow(SceneObject& object);

    // Creation steps of everything created inside `build` wait until it returns, then run
    // together in execution order (scene loads and instantiation use this).
    void Batch(const std::function<void()>& build);

    template <class T>
    T* FindFirst() const {
        T* found = nullptr;
        ForEachObject(false, [&](SceneObject& o) {
            if (!found) found = o.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> all;
        ForEachObject(includeInactive, [&](SceneObject& o) {
            o.GetAll(all);
            return true;
        });
        return all;
    }
    // Visits objects depth first, the active scene before the kept one; `visit` returns false
    // to stop.
    void ForEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;

    // Frame routines (Component::StartRoutine forwards here).
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    size_t RoutineCount() const;

  private:
    friend class Transform;
    friend class SceneObject;
    friend class Component;

    // Steps driven by SceneObject and Component.
    void OnActiveChanged(SceneObject& object);
    void OnEnabledChanged(Component& component);
    void OnComponentAdded(Component& component);

    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct ScratchList;

    void ActivateTree(SceneObject& root);
    void DeactivateTree(SceneObject& root);
    void RunCreation(std::vector<Ref<Component>>& components);
    void GoLive(Component& component);
    void GoDead(Component& component);
    void RunStarts();
    void RunBehaviours(void (Component::*step)(), const char* name);
    void MergeBehaviours();
    void ResumeRoutines();
    bool Resume(RoutineEntry& entry);
    void RunRemovals();
    void DoLoadScene();
    void Destroy(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, size_t index);

    static Engine* current_;
    uint64_t runId_;
    FrameTime time_;
    Random random_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<TweenEngine> tweens_;
    std::array<std::vector<std::function<void()>>, static_cast<size_t>(FrameStage::Count)> hooks_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;

    // Enabled, live components in execution order; removed ones leave a null until compacted.
    std::vector<Component*> behaviours_;
    std::vector<Component*> joining_;
    size_t holes_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<RoutineEntry> routines_;
    Routine::Handle resuming_;
    const Component* resumingOwner_ = nullptr;
    bool stopResuming_ = false;
    std::vector<ObjectId> removals_;
    std::vector<ObjectId> removalsInProgress_;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> batched_;
    std::deque<std::vector<Ref<Component>>> scratch_;
    size_t scratchDepth_ = 0;
    struct PendingLoad {
        std::string name;
        std::function<void()> build;
    };
    std::optional<PendingLoad> pendingLoad_;
};

}  // namespace host
