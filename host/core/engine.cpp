#include "host/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>
#include <typeinfo>

#include "host/core/log.h"
#include "host/core/transform.h"

namespace host {

Engine* Engine::current_ = nullptr;

namespace {
std::atomic<uint64_t> nextRunId{1};

int OrderOf(const Component& c) {
    return c.Type().executionOrder;
}

// A component's slot in a step's list while it waits among the joining at index i is
// kJoiningSlot - i; among the live it is its index there, and -1 out of both.
constexpr int kJoiningSlot = -2;

struct StepCall {
    void (Component::*call)();
    const char* name;
};
constexpr StepCall kStepCalls[kPerFrameStepCount] = {
    {&Component::OnUpdate, "OnUpdate"},
    {&Component::OnLateUpdate, "OnLateUpdate"},
    {&Component::OnFixedUpdate, "OnFixedUpdate"},
};

// The per-frame steps of the component's class; all of them for a class declared without
// type information of its own, whose overrides are not known.
StepMask PerFrameStepsOf(const Component& c) {
    const TypeInfo& type = c.Type();
    return type.cppType && *type.cppType == typeid(c) ? type.perFrameSteps : kAllPerFrameSteps;
}

// A step that throws is logged and the frame goes on, as a player would want: one faulty
// component must not stop the game.
void LogFailure(const Component* c, const char* step, const char* what) {
    const std::string type = c ? c->Type().name : std::string("A removed component");
    Log::Error(type + "." + step + " failed" +
               (what ? std::string(": ") + what : std::string(".")));
}

// Sorts stably by execution order into buffers that keep their capacity (std::stable_sort
// would allocate one each time): the entries share a few orders, so each order's entries are
// gathered in turn.
template <class T, class Order>
void SortByOrder(std::vector<T>& items, std::vector<T>& buffer, std::vector<int>& orders,
                 const Order& order) {
    const auto before = [&](const T& a, const T& b) { return order(a) < order(b); };
    if (std::is_sorted(items.begin(), items.end(), before)) return;
    orders.clear();
    for (const T& item : items) orders.push_back(order(item));
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    buffer.clear();
    for (const int o : orders) {
        for (const T& item : items) {
            if (order(item) == o) buffer.push_back(item);
        }
    }
    items.swap(buffer);
}

void Step(Component& c, void (Component::*step)(), const char* name) {
    try {
        (c.*step)();
    } catch (const std::exception& e) {
        LogFailure(&c, name, e.what());
    } catch (...) {
        LogFailure(&c, name, nullptr);
    }
}
}  // namespace

Engine::Engine(EngineOptions options)
    : runId_(nextRunId++),
      random_(options.seed),
      activeScene_(std::make_unique<Scene>("")),
      keptScene_(std::make_unique<Scene>("KeepAcrossSceneLoads")) {
    current_ = this;
    for (StepList& list : stepLists_) list.live.reserve(256);
}

Engine::~Engine() {
    // Objects are removed as at a quit: disable and removal steps run.
    for (Scene* scene : {activeScene_.get(), keptScene_.get()}) {
        while (!scene->roots_.empty()) RemoveNow(*scene->roots_.back());
    }
    for (RoutineEntry& entry : routines_) {
        if (entry.handle) entry.handle.destroy();
    }
    while (!services_.empty()) services_.pop_back();  // the last made goes first
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no engine is running");
    return *current_;
}

Engine* Engine::CurrentOrNull() {
    return current_;
}

void Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
    hooks_[static_cast<size_t>(stage)].push_back(std::move(hook));
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Frame(float deltaTime) {
    current_ = this;
    inFrame_ = true;

    time_.unscaledDeltaTime = deltaTime;
    time_.deltaTime = std::min(deltaTime, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += deltaTime;
    ++time_.frameCount;
    RunStage(FrameStage::BeginFrame);

    RunStarts();

    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ >= FrameTime::kFixedDeltaTime - 1e-6) {
        fixedAccumulator_ -= FrameTime::kFixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = FrameTime::kFixedDeltaTime;
        RunBehaviours(kFixedUpdateStep);
        RunStage(FrameStage::FixedStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }

    RunBehaviours(kUpdateStep);
    ResumeRoutines();
    RunStage(FrameStage::Animation);
    RunStage(FrameStage::Tweens);
    RunBehaviours(kLateUpdateStep);
    RunStage(FrameStage::Late);
    RunStage(FrameStage::Render);

    RunRemovals();
    inFrame_ = false;
    stage_ = FrameStage::Count;
    if (pendingLoad_) DoLoadScene();
}

void Engine::RunStage(FrameStage stage) {
    stage_ = stage;
    auto& hooks = hooks_[static_cast<size_t>(stage)];
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Engine::RunStarts() {
    // Starts queued by other starts run in this pass too.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].Get();
        if (!c || !c->live_ || c->started_) continue;
        c->started_ = true;
        Step(*c, &Component::OnStart, "OnStart");
    }
    pendingStarts_.clear();
}

void Engine::MergeJoining(PerFrameStep step) {
    if (iterating_ > 0) return;
    StepList& list = stepLists_[step];
    const auto renumber = [&] {
        for (size_t i = 0; i < list.live.size(); ++i)
            list.live[i]->stepSlots_[step] = static_cast<int>(i);
    };
    if (list.holes > 0) {
        std::erase(list.live, nullptr);
        list.holes = 0;
        renumber();
    }
    std::erase(list.joining, nullptr);  // gone dead again before they joined
    if (list.joining.empty()) return;
    const auto order = [](const Component* c) { return OrderOf(*c); };
    SortByOrder(list.joining, sortedJoining_, orders_, order);
    // Among equal orders the ones already there come first, then the joiners as they came.
    merged_.clear();
    std::merge(list.live.begin(), list.live.end(), list.joining.begin(), list.joining.end(),
               std::back_inserter(merged_),
               [&](const Component* a, const Component* b) { return order(a) < order(b); });
    list.live.swap(merged_);
    list.joining.clear();
    renumber();
}

void Engine::RunBehaviours(PerFrameStep step) {
    MergeJoining(step);
    ++iterating_;
    const std::vector<Component*>& live = stepLists_[step].live;
    const auto call = kStepCalls[step].call;
    // Components that go live meanwhile join after this pass; ones that go dead leave a null.
    const size_t count = live.size();
    size_t i = 0;
    while (i < count) {
        // One try around the whole pass keeps the per-component call cheap; a throw resumes
        // with the next component.
        try {
            for (; i < count; ++i) {
                Component* c = live[i];
                if (c && c->started_) (c->*call)();
            }
        } catch (const std::exception& e) {
            LogFailure(live[i], kStepCalls[step].name, e.what());
            ++i;
        } catch (...) {
            LogFailure(live[i], kStepCalls[step].name, nullptr);
            ++i;
        }
    }
    --iterating_;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

// A reused list of components for one activation; activations nest when steps activate others.
struct Engine::ScratchList {
    explicit ScratchList(Engine& owner) : engine(owner), list(Take(owner)) {}
    ~ScratchList() {
        list.clear();
        --engine.scratchDepth_;
    }
    static std::vector<Ref<Component>>& Take(Engine& owner) {
        // A deque: lists handed out to outer activations stay where they are.
        if (owner.scratch_.size() <= owner.scratchDepth_) owner.scratch_.emplace_back();
        return owner.scratch_[owner.scratchDepth_++];
    }
    Engine& engine;
    std::vector<Ref<Component>>& list;
};

void Engine::GoLive(Component& c) {
    c.live_ = true;
    if (!c.stepsKnown_) {
        c.steps_ = PerFrameStepsOf(c);
        c.stepsKnown_ = true;
    }
    for (size_t step = 0; step < kPerFrameStepCount; ++step) {
        if (!(c.steps_ & (1u << step))) continue;
        std::vector<Component*>& joining = stepLists_[step].joining;
        c.stepSlots_[step] = kJoiningSlot - static_cast<int>(joining.size());
        joining.push_back(&c);
    }
    if (!c.started_) pendingStarts_.emplace_back(&c);
    Step(c, &Component::OnEnable, "OnEnable");
}

void Engine::GoDead(Component& c) {
    c.live_ = false;
    for (size_t step = 0; step < kPerFrameStepCount; ++step) {
        StepList& list = stepLists_[step];
        int& slot = c.stepSlots_[step];
        if (slot >= 0) {
            list.live[static_cast<size_t>(slot)] = nullptr;
            ++list.holes;
        } else if (slot <= kJoiningSlot) {
            list.joining[static_cast<size_t>(kJoiningSlot - slot)] = nullptr;
        }
        slot = -1;
    }
    Step(c, &Component::OnDisable, "OnDisable");
}

void Engine::RunCreation(std::vector<Ref<Component>>& components) {
    // Inside a batch a listed component may have been removed at once since.
    std::erase_if(components, [](const Ref<Component>& ref) { return !ref; });
    SortByOrder(components, sorted_, orders_,
                [](const Ref<Component>& ref) { return OrderOf(*ref.Get()); });
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (!c || c->removing_ || !c->owner_->activeInHierarchy_) continue;
        if (!c->created_) {
            c->created_ = true;
            Step(*c, &Component::OnCreate, "OnCreate");
        }
        // The creation step may have disabled, deactivated or removed it.
        c = ref.Get();
        if (c && c->enabled_ && !c->live_ && !c->removing_ && c->owner_->activeInHierarchy_) {
            GoLive(*c);
        }
    }
}

void Engine::ActivateTree(SceneObject& root) {
    ScratchList scratch(*this);
    std::vector<Ref<Component>>& list = scratch.list;
    // Mark the whole tree first so that creation steps see a consistent hierarchy.
    VisitTree(root, [&](SceneObject& o) {
        if (!o.activeSelf_ || o.activeInHierarchy_) return false;
        o.activeInHierarchy_ = true;
        for (auto& c : o.components_) list.emplace_back(c.get());
        return true;
    });
    if (batchDepth_ > 0) {
        batched_.insert(batched_.end(), list.begin(), list.end());
    } else {
        RunCreation(list);
    }
}

void Engine::DeactivateTree(SceneObject& root) {
    ScratchList scratch(*this);
    std::vector<Ref<Component>>& list = scratch.list;
    // Every component, not only the live ones: a disabled one may have routines running.
    VisitTree(root, [&](SceneObject& o) {
        if (!o.activeInHierarchy_) return false;
        o.activeInHierarchy_ = false;
        for (auto& c : o.components_) list.emplace_back(c.get());
        return true;
    });
    for (const Ref<Component>& ref : list) {
        Component* c = ref.Get();
        if (!c) continue;
        StopRoutines(*c);
        if (c->live_) GoDead(*c);
    }
}

void Engine::OnActiveChanged(SceneObject& o) {
    const bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : true;
    if (!parentActive) return;
    if (o.activeSelf_) {
        ActivateTree(o);
    } else {
        DeactivateTree(o);
    }
}

void Engine::OnEnabledChanged(Component& c) {
    if (!c.owner_->activeInHierarchy_ || c.removing_) return;
    if (c.enabled_ && !c.live_) {
        if (!c.created_) return;  // it goes live after its creation step
        GoLive(c);
    } else if (!c.enabled_ && c.live_) {
        GoDead(c);
    }
}

void Engine::OnComponentAdded(Component& c) {
    if (!c.owner_->activeInHierarchy_) return;
    if (batchDepth_ > 0) {
        batched_.emplace_back(&c);
        return;
    }
    ScratchList scratch(*this);
    std::vector<Ref<Component>>& list = scratch.list;
    list.emplace_back(&c);
    RunCreation(list);
}

void Engine::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Creation steps may batch again: they fill batched_ afresh.
    ScratchList scratch(*this);
    scratch.list.swap(batched_);
    RunCreation(scratch.list);
}

void Engine::LogBuildFailure(std::string_view kind, std::string_view name, const char* what) {
    std::string line(kind);
    if (!name.empty()) line.append(" ").append(name);
    line += what ? std::string(" failed: ") + what : std::string(" failed.");
    Log::Error(line);
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& Engine::CreateObject(std::string name, Transform* parent) {
    return CreateObject(std::move(name), parent, nullptr);
}

SceneObject& Engine::CreateObject(std::string name, Transform* parent,
                                  std::unique_ptr<Transform> transform) {
    auto object = std::unique_ptr<SceneObject>(
        new SceneObject(*activeScene_, std::move(name), std::move(transform)));
    SceneObject& created = *object;
    Attach(std::move(object), parent ? &parent->Owner() : nullptr, SIZE_MAX);
    return created;
}

void Engine::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent, size_t index) {
    SceneObject& o = *object;
    o.parent_ = parent;
    ++hierarchyVersion_;
    Scene& scene = parent ? *parent->scene_ : *o.scene_;
    VisitTree(o, [&](SceneObject& x) {
        x.scene_ = &scene;
        return true;
    });
    auto& siblings = parent ? parent->children_ : scene.roots_;
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    o.transform_->LinkUnder(parent ? parent->transform_ : nullptr);
    o.transform_->MarkWorldStale();  // it now hangs under another pose
    const bool shouldBeActive = o.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    if (shouldBeActive && !o.activeInHierarchy_) {
        ActivateTree(o);
    } else if (!shouldBeActive && o.activeInHierarchy_) {
        DeactivateTree(o);
    }
    if (parent) {
        for (auto& c : parent->components_) c->OnChildrenChanged();
    }
}

std::unique_ptr<SceneObject> Engine::Detach(SceneObject& o) {
    SceneObject* parent = o.parent_;
    ++hierarchyVersion_;
    auto& siblings = parent ? parent->children_ : o.scene_->roots_;
    // From the end: pools take their last child, and what was made last tends to go first.
    auto found = std::find_if(siblings.rbegin(), siblings.rend(),
                              [&](const auto& p) { return p.get() == &o; });
    assert(found != siblings.rend());
    auto it = std::prev(found.base());
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    o.parent_ = nullptr;
    o.transform_->Unlink();
    if (parent) {
        for (auto& c : parent->components_) c->OnChildrenChanged();
    }
    return owned;
}

void Engine::KeepAcrossSceneLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->keepAcrossLoads_ = true;
    if (root->scene_ == keptScene_.get()) return;
    auto owned = Detach(*root);
    owned->scene_ = keptScene_.get();
    Attach(std::move(owned), nullptr, SIZE_MAX);
}

void Engine::Remove(Component& component) {
    if (component.removing_) return;
    removals_.push_back({component.Handle(), nullptr});
}

void Engine::Remove(SceneObject& object) {
    if (object.removing_) return;
    removals_.push_back({object.Handle(), nullptr});
}

void Engine::AtEndOfFrame(EndOfFrameCall call) {
    removals_.push_back({ObjectId{}, std::move(call)});
}

void Engine::RemoveNow(Component& c) {
    if (c.removing_) return;
    if (&c == static_cast<Component*>(c.owner_->transform_)) {
        Log::Error("A transform cannot be removed from its scene object; remove the object.");
        return;
    }
    c.removing_ = true;
    const Ref<Component> ref(&c);
    StopRoutines(c);
    if (c.live_) GoDead(c);
    if (ref && c.created_) Step(c, &Component::OnRemove, "OnRemove");
    if (!ref) return;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::RemoveNow(SceneObject& object) {
    if (object.removing_) return;
    const Ref<SceneObject> ref(&object);
    VisitTree(object, [](SceneObject& o) {
        o.removing_ = true;
        return true;
    });
    if (object.activeInHierarchy_) DeactivateTree(object);
    // Removal steps, parents before children, while the whole tree still exists.
    ScratchList scratch(*this);
    VisitTree(object, [&](SceneObject& o) {
        for (auto& c : o.components_) {
            if (c->created_) scratch.list.emplace_back(c.get());
        }
        return true;
    });
    for (const Ref<Component>& r : scratch.list) {
        if (Component* c = r.Get(); c && !c->removing_) {
            c->removing_ = true;
            StopRoutines(*c);
            Step(*c, &Component::OnRemove, "OnRemove");
        }
    }
    if (!ref) return;
    Destroy(object);
}

void Engine::Destroy(SceneObject& object) {
    auto owned = Detach(object);
    owned.reset();
}

void Engine::RunRemovals() {
    // Removal steps may ask for more removals; those run in this pass too.
    for (size_t i = 0; i < removals_.size(); ++i) {
        if (removals_[i].call) {
            // Moved out first: the call may ask for more and so move the list.
            EndOfFrameCall call = std::move(removals_[i].call);
            try {
                call();
            } catch (const std::exception& e) {
                LogBuildFailure("End-of-frame call", {}, e.what());
            } catch (...) {
                LogBuildFailure("End-of-frame call", {}, nullptr);
            }
            continue;
        }
        Object* target = objects::Find(removals_[i].target);
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target)) {
            RemoveNow(*o);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            RemoveNow(*c);
        }
    }
    removals_.clear();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::LoadScene(std::string name, std::function<void()> build) {
    pendingLoad_ = PendingLoad{std::move(name), std::move(build)};
    if (!inFrame_) DoLoadScene();
}

void Engine::DoLoadScene() {
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    while (!activeScene_->roots_.empty()) RemoveNow(*activeScene_->roots_.back());
    activeScene_->name_ = load.name;
    Batch(load.build, "Scene", load.name);
}

}  // namespace host
