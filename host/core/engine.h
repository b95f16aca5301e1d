#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/engine_service.h"
#include "host/core/inplace_function.h"
#include "host/core/per_frame_step.h"
#include "host/core/random.h"
#include "host/core/routine.h"
#include "host/core/scene.h"
#include "host/core/time.h"

namespace host {

// Points of the frame at which the modules above core (input, physics, animators, tweens,
// layout, render) run their part. See Engine::Frame for the order.
enum class FrameStage { BeginFrame, FixedStep, Animation, Tweens, Late, Render, Count };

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
    //  1 clocks, then BeginFrame hooks (input); 2 pending first-frame steps; 3 fixed steps (and
    //  the FixedStep hooks); 4 per-frame steps in execution order; 5 frame routines;
    //  6 Animation hooks; 7 Tweens hooks (the tween clock); 8 late per-frame steps and Late
    //  hooks; 9 Render hooks; 10 deferred removals, then a scene load asked for during the frame.
    void Frame(float deltaTime = 1.f / 60.f);
    bool InFrame() const { return inFrame_; }
    // Whether the frame under way has reached `stage` (false between frames).
    bool StageReached(FrameStage stage) const { return inFrame_ && stage_ >= stage; }

    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    Random& Rand() { return random_; }

    // Hooks of one stage run in the order they were added; one added during a frame first runs
    // at its stage's next turn.
    void AddStageHook(FrameStage stage, std::function<void()> hook);

    // This engine's T (an EngineService constructed from the engine), made on first use.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_unique<T>(*this);
        T& service = *made;
        services_.emplace_back(&kServiceKey<T>, std::move(made));
        return service;
    }
    template <class T>
    T* FindService() const {
        for (const auto& [key, service] : services_) {
            if (key == &kServiceKey<T>) return static_cast<T*>(service.get());
        }
        return nullptr;
    }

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
    // components' creation steps run as they are added. Its transform is `transform` (a kind
    // of Transform such as a layout rectangle) or, without one, a plain Transform.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObject(std::string name, Transform* parent,
                              std::unique_ptr<Transform> transform);

    // Deferred to the end of the frame: disable step, then removal step, then the object is
    // gone and every Ref to it reads as null.
    void Remove(Component& component);
    void Remove(SceneObject& object);
    // At once.
    void RemoveNow(Component& component);
    void RemoveNow(SceneObject& object);
    // Runs `call` with the deferred removals at the end of the frame, in the order asked among
    // them (an object pool parks its copies here, where a removal would have happened).
    using EndOfFrameCall = InplaceFunction<void(), 32>;
    void AtEndOfFrame(EndOfFrameCall call);

    // Creation steps of everything created inside `build` wait until it returns, then run
    // together in execution order (scene loads and instantiation use this). A `build` that
    // throws is logged ("<kind> <name> failed: ...") as a failing step is; what it made before
    // the throw stays and is created with the rest.
    template <class Build>
    void Batch(Build&& build, std::string_view kind = "Batch", std::string_view name = {}) {
        ++batchDepth_;
        try {
            build();
        } catch (const std::exception& e) {
            LogBuildFailure(kind, name, e.what());
        } catch (...) {
            LogBuildFailure(kind, name, nullptr);
        }
        EndBatch();
    }

    template <class T>
    T* FindFirst() const {
        T* found = nullptr;
        ForEachObject(false, [&](SceneObject& o) {
            found = o.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> all;
        FindAll(all, includeInactive);
        return all;
    }
    // Into `out` (emptied first), which keeps its capacity from call to call.
    template <class T>
    void FindAll(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        ForEachObject(includeInactive, [&](SceneObject& o) {
            o.GetAll(out);
            return true;
        });
    }
    // Changes whenever an object is attached, detached or moved in the hierarchy, so that
    // services which cache something derived from it (physics bodies and their colliders) can
    // tell cheaply when to look again.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }

    // Visits objects depth first, the active scene before the kept one; `visit(SceneObject&)`
    // returns false to stop.
    template <class Visit>
    void ForEachObject(bool includeInactive, Visit&& visit) const {
        for (const Scene* scene : {activeScene_.get(), keptScene_.get()}) {
            for (size_t i = 0; i < scene->roots_.size(); ++i) {
                if (!WalkUntil(*scene->roots_[i], includeInactive, visit)) return;
            }
        }
    }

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

    template <class Visit>
    static bool WalkUntil(SceneObject& o, bool includeInactive, Visit& visit) {
        if (!includeInactive && !o.activeInHierarchy_) return true;
        if (!visit(o)) return false;
        for (size_t i = 0; i < o.children_.size(); ++i) {
            if (!WalkUntil(*o.children_[i], includeInactive, visit)) return false;
        }
        return true;
    }
    // Visits `o`, and its children depth first while `visit` returns true for their parent.
    template <class Visit>
    static void VisitTree(SceneObject& o, const Visit& visit) {
        if (!visit(o)) return;
        for (size_t i = 0; i < o.children_.size(); ++i) VisitTree(*o.children_[i], visit);
    }

    void EndBatch();
    static void LogBuildFailure(std::string_view kind, std::string_view name, const char* what);
    void ActivateTree(SceneObject& root);
    void DeactivateTree(SceneObject& root);
    void RunCreation(std::vector<Ref<Component>>& components);
    void GoLive(Component& component);
    void GoDead(Component& component);
    void RunStarts();
    void RunBehaviours(PerFrameStep step);
    void MergeJoining(PerFrameStep step);
    void ResumeRoutines();
    bool Resume(RoutineEntry& entry);
    void RunRemovals();
    void DoLoadScene();
    void Destroy(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, size_t index);

    void RunStage(FrameStage stage);

    static Engine* current_;
    uint64_t runId_;
    FrameTime time_;
    Random random_;
    // A deque: a hook may add another to its own stage while it runs.
    std::array<std::deque<std::function<void()>>, static_cast<size_t>(FrameStage::Count)> hooks_;
    FrameStage stage_ = FrameStage::Count;
    // One address per service type (shared libraries agree on it, as on any inline variable).
    template <class T>
    static constexpr char kServiceKey = 0;
    std::vector<std::pair<const char*, std::unique_ptr<EngineService>>> services_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    uint64_t hierarchyVersion_ = 0;

    // For each per-frame step, the enabled, live components whose class has it, in execution
    // order; removed ones leave a null until compacted. Those that joined meanwhile wait in
    // `joining` until the next pass of that step.
    struct StepList {
        std::vector<Component*> live;
        std::vector<Component*> joining;
        size_t holes = 0;
    };
    std::array<StepList, kPerFrameStepCount> stepLists_;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<RoutineEntry> routines_;
    Routine::Handle resuming_;
    const Component* resumingOwner_ = nullptr;
    bool stopResuming_ = false;
    // A removal, or a call when `call` is set.
    struct EndOfFrameStep {
        ObjectId target;
        EndOfFrameCall call;
    };
    std::vector<EndOfFrameStep> removals_;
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
    // Buffers of the lifecycle's sorts and merges, kept for their capacity.
    std::vector<Ref<Component>> sorted_;
    std::vector<Component*> sortedJoining_;
    std::vector<Component*> merged_;
    std::vector<int> orders_;
};

}  // namespace host
