#include "host/physics/detail/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/physics/detail/bullet_math.h"
#include "host/physics/detail/collider_shapes.h"

namespace host::physics_detail {

namespace {
// Bodies slower than this (units and radians per second) for a while fall asleep. Bullet's own
// thresholds (0.8 and 1) would stop a slow body drifting without gravity.
constexpr float kSleepingLinear = 0.1f;
constexpr float kSleepingAngular = 0.1f;

// The worlds of the engines alive now (tests may hold more than one).
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

const ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<const ObjectTag*>(object->getUserPointer());
}

BodyRecord* LiveBodyOn(const SceneObject& object) {
    const RigidBody* body = object.Get<RigidBody>();
    return body ? BodyRecord::Of(*body) : nullptr;
}

// The transform's lossy scale (its parent's times its own) without working its own world pose
// out: a body's is stale after every placing, and its parent's is shared by its siblings.
glm::vec3 ScaleOf(const BodySlot& slot) {
    const glm::vec3 own = slot.transform->LocalScale();
    return slot.parent ? slot.parent->LossyScale() * own : own;
}

// Passes over the bodies ask for the lines they will touch a few bodies ahead, so that the misses
// on scattered transforms and Bullet bodies overlap instead of each waiting for the last.
constexpr size_t kAhead = 6;

// The lines holding bytes [0, size) of an object.
void Prefetch(const void* object, size_t size) {
    const auto* bytes = static_cast<const char*>(object);
    for (size_t at = 0; at < size; at += 64) __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + size - 1);
}

// Its vtable pointer (a pose change calls out), its local pose and scale.
void PrefetchTransform(const BodySlot& slot) {
    Prefetch(slot.transform, sizeof(Transform) / 2);
}

// Its pose, activation state and index in the world (the first 300 bytes).
void PrefetchBody(const BodySlot& slot) {
    Prefetch(slot.body, 300);
}

bool IsIdentity(const glm::vec3& offset, const glm::quat& rotation) {
    return glm::dot(offset, offset) < 1e-12f && std::abs(rotation.w) > 1.f - 1e-7f;
}
}  // namespace

bool Lineage::Holds(const Collider& collider, const BodyRecord* body) const {
    // A body on the collider's own object: none can come nearer, however its parents hang.
    if (length == 1 && body) return true;
    if (length == 0) return false;
    const SceneObject* o = &collider.Owner();
    for (size_t i = 0; i < length; ++i, o = o->Parent()) {
        if (!o || o->Handle() != objects[i]) return false;
    }
    // Static: it reached the root. A body's object ends the way.
    return body ? true : o == nullptr;
}

Pose Pose::LocalOf(const Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation()};
}

Pose Pose::Of(const btRigidBody& body, DynamicsWorld& world) {
    return {ToGlm(body.getWorldTransform().getOrigin()), ToGlm(world.RotationOf(body))};
}

ColliderRecord::ColliderRecord(PhysicsWorld& owner, Collider& c, uint32_t s)
    : world(owner), collider(c), serial(s) {
    tag.collider = this;
}

BodyRecord::BodyRecord(PhysicsWorld& owner, RigidBody& c, uint32_t s)
    : world(owner), component(c), object(c.Owner()), transform(c.GetTransform()), serial(s) {
    tag.body = this;
}

ColliderRecord* BodyRecord::PartAt(int childIndex) const {
    if (parts.size() == 1 && !compound) return parts[0];
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= parts.size()) return nullptr;
    return parts[static_cast<size_t>(childIndex)];
}

float DampingFor(float drag) {
    if (!(drag > 0.f)) return 0.f;
    const float step = FrameTime::kFixedDeltaTime;
    return std::clamp(1.f - std::pow(1.f + drag * step, -1.f / step), 0.f, 1.f);
}

// ---------------------------------------------------------------------------------------------
// The world and its engine

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    for (PhysicsWorld* world : Worlds()) {
        if (world->runId_ == engine.RunId()) return *world;
    }
    auto world = std::make_shared<PhysicsWorld>(engine);
    // The engine's hooks own the world: it goes with the engine, after every object.
    engine.AddStageHook(FrameStage::FixedStep,
                        [world] { world->Step(FrameTime::kFixedDeltaTime); });
    engine.AddStageHook(FrameStage::Late, [world] { world->KeepParentedBodiesInPlace(); });
    return *world;
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      runId_(engine.RunId()),
      hierarchySeen_(engine.HierarchyVersion()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<LayerBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())),
      placeholder_(std::make_unique<btSphereShape>(0.5f)) {
    layerMasks_.fill(~0u);
    algorithms_.RegisterWith(*dispatcher_);
    filter_.world = this;
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    world_->getPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    world_->setGravity(ToBullet(gravity_));
    // Sleeping bodies keep their boxes; the world updates the ones it moves itself.
    world_->setForceUpdateAllAabbs(false);
    Worlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(Worlds(), this);
    for (auto& record : Colliders()) {
        if (record->object) Take(*record->object);
        ColliderRecord::Bind(record->collider, nullptr);
    }
    for (BodySlot& slot : Bodies()) {
        Take(*slot.body);
        BodyRecord::Bind(slot.record->component, nullptr);
    }
}

bool PhysicsWorld::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                          btBroadphaseProxy* b) const {
    const ObjectTag* ta = TagOf(a);
    const ObjectTag* tb = TagOf(b);
    if (!ta->collides || !tb->collides) return false;
    // Nothing happens between two things that do not move, nor inside one body.
    if (!ta->body && !tb->body) return false;
    if (ta->body == tb->body) return false;
    return world->LayersCollide(ta->layer, tb->layer);
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBullet(gravity));
    for (BodySlot& slot : Bodies()) ApplyGravity(*slot.record);
}

void PhysicsWorld::ApplyGravity(BodyRecord& record) {
    record.body->setGravity(ToBullet(record.component.UseGravity() ? gravity_ : glm::vec3(0.f)));
    record.body->activate(true);
}

void PhysicsWorld::ApplyMass(BodyRecord& record) {
    const float mass = record.component.Mass();
    btVector3 inertia(0.f, 0.f, 0.f);
    record.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    record.body->setMassProps(mass, inertia);
    record.body->updateInertiaTensor();
}

void PhysicsWorld::ApplyDrag(BodyRecord& record) {
    record.body->setDamping(DampingFor(record.component.Drag()),
                            DampingFor(record.component.AngularDrag()));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return (layerMasks_[static_cast<size_t>(a) % 32u] >> (static_cast<unsigned>(b) % 32u)) & 1u;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (LayersCollide(a, b) == collide) return;
    const uint32_t ia = static_cast<uint32_t>(a) % 32u;
    const uint32_t ib = static_cast<uint32_t>(b) % 32u;
    layerMasks_[ia] = collide ? layerMasks_[ia] | (1u << ib) : layerMasks_[ia] & ~(1u << ib);
    layerMasks_[ib] = collide ? layerMasks_[ib] | (1u << ia) : layerMasks_[ib] & ~(1u << ia);
    masksStale_ = true;
}

int PhysicsWorld::MaskFor(const ObjectTag& tag) const {
    if (!tag.collides) return 0;
    const uint32_t row = layerMasks_[static_cast<uint32_t>(tag.layer) % 32u];
    return (row & layersPresent_) != 0 ? static_cast<int>(row) : 0;
}

void PhysicsWorld::CountLayer(int group, int change) {
    if (group == 0) return;
    const auto layer = static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(group)));
    const bool had = layerCounts_[layer] > 0;
    layerCounts_[layer] = static_cast<uint32_t>(static_cast<int>(layerCounts_[layer]) + change);
    if (had != (layerCounts_[layer] > 0)) {
        layersPresent_ ^= 1u << layer;
        masksStale_ = true;
    }
}

void PhysicsWorld::Insert(btCollisionObject& object) {
    // The proxy's group is its layer's bit (none for a body without colliders); the overlap
    // filter decides the pairs of those in the tree.
    const ObjectTag& tag = *static_cast<const ObjectTag*>(object.getUserPointer());
    const int group =
        tag.collides ? static_cast<int>(1u << (static_cast<uint32_t>(tag.layer) % 32u)) : 0;
    CountLayer(group, +1);
    const int mask = MaskFor(tag);
    if (auto* body = btRigidBody::upcast(&object)) {
        world_->addRigidBody(body, group, mask);
    } else {
        world_->addCollisionObject(&object, group, mask);
    }
}

void PhysicsWorld::Take(btCollisionObject& object) {
    CountLayer(object.getBroadphaseHandle()->m_collisionFilterGroup, -1);
    if (auto* body = btRigidBody::upcast(&object)) {
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(&object);
    }
}

void PhysicsWorld::Refilter(btCollisionObject& object) {
    // Bullet only asks the filter when a pair starts: take the object out and put it back.
    Take(object);
    Insert(object);
}

void PhysicsWorld::RefreshMasks() {
    if (!masksStale_) return;
    const auto refresh = [&](btCollisionObject& object) {
        const auto& tag = *static_cast<const ObjectTag*>(object.getUserPointer());
        if (object.getBroadphaseHandle()->m_collisionFilterMask != MaskFor(tag)) Refilter(object);
    };
    for (BodySlot& slot : Bodies()) refresh(*slot.body);
    for (ColliderRecord* record : placed_) refresh(*record->object);
    // Putting one back counts its layer out and in again: no layer came or went meanwhile.
    masksStale_ = false;
}

// ---------------------------------------------------------------------------------------------
// Colliders and bodies entering and leaving

void PhysicsWorld::Add(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>(*this, collider, nextSerial_++);
    ColliderRecord::Bind(collider, record.get());
    colliders_.push_back(std::move(record));
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRecord* record = ColliderRecord::Of(collider);
    if (!record) return;
    Detach(*record);
    ColliderRecord::Bind(collider, nullptr);
    record->gone = true;
    ++goneColliders_;
    dirty_ = true;  // a body it was part of takes its new shape
}

void PhysicsWorld::Changed(Collider& collider) {
    if (ColliderRecord* record = ColliderRecord::Of(collider)) {
        record->changed = true;
        dirty_ = true;
    }
}

void PhysicsWorld::Add(RigidBody& component) {
    MarkChanged(component.Owner());
    auto record = std::make_unique<BodyRecord>(*this, component, nextSerial_++);
    const Transform& transform = component.GetTransform();
    btRigidBody::btRigidBodyConstructionInfo info(component.Mass(), nullptr, placeholder_.get());
    info.m_startWorldTransform = ToBullet(transform.Position(), transform.Rotation());
    info.m_linearSleepingThreshold = kSleepingLinear;
    info.m_angularSleepingThreshold = kSleepingAngular;
    record->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record->body;
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setUserPointer(&record->tag);
    body.setLinearVelocity(ToBullet(component.Velocity()));
    body.setAngularVelocity(ToBullet(component.AngularVelocity()));
    record->tag.layer = component.Owner().Layer();
    record->tag.collides = false;
    BodyRecord::Bind(component, record.get());
    BodySlot& slot = bodies_.emplace_back();
    slot.body = &body;
    slot.transform = &record->transform;
    slot.object = &record->object;
    slot.written = Pose::LocalOf(transform);
    ReadPose(slot);
    slot.scale = transform.LossyScale();
    slot.layer = record->tag.layer;
    slot.record = std::move(record);
    ApplyMass(*slot.record);
    ApplyGravity(*slot.record);
    ApplyDrag(*slot.record);
    Insert(body);
    parentedStale_ = true;
    dirty_ = true;
    shapesDirty_ = true;  // it takes its colliders
}

void PhysicsWorld::Remove(RigidBody& component) {
    BodyRecord* record = BodyRecord::Of(component);
    if (!record) return;
    // Its colliders go to the next body above, or become static, at the next resolve.
    const auto release = [](ColliderRecord& collider) {
        collider.tag.body = nullptr;
        collider.changed = true;
    };
    for (ColliderRecord* part : record->parts) {
        if (!part) continue;
        part->role = ColliderRole::None;
        release(*part);
    }
    if (record->triggers > 0) {
        for (auto& collider : Colliders()) {
            if (collider->tag.body != record) continue;
            Detach(*collider);
            release(*collider);
        }
    }
    Take(*record->body);
    BodyRecord::Bind(component, nullptr);
    record->gone = true;
    ++goneBodies_;
    parentedStale_ = true;
    dirty_ = true;
}

std::vector<std::unique_ptr<ColliderRecord>>& PhysicsWorld::Colliders() {
    if (goneColliders_ == 0) return colliders_;
    goneColliders_ = 0;
    // A trigger may still hold a gone one as inside: it is never reported.
    for (auto& record : colliders_) {
        if (!record->gone) {
            std::erase_if(record->contents.inside,
                          [](const TriggerContents::Entry& e) { return e.collider->gone; });
        }
    }
    std::erase_if(colliders_, [](const auto& record) { return record->gone; });
    return colliders_;
}

std::vector<BodySlot>& PhysicsWorld::Bodies() {
    if (goneBodies_ == 0) return bodies_;
    goneBodies_ = 0;
    std::erase_if(bodies_, [](const BodySlot& slot) { return slot.record->gone; });
    return bodies_;
}

void PhysicsWorld::HangBodies() {
    // A body leaving marks this stale: indices into bodies_ hold until the next one leaves.
    if (!parentedStale_ && parentedSeen_ == engine_.HierarchyVersion()) return;
    parentedStale_ = false;
    parentedSeen_ = engine_.HierarchyVersion();
    std::vector<BodySlot>& slots = Bodies();
    parented_.clear();
    parentPoses_.Clear();
    for (uint32_t i = 0; i < slots.size(); ++i) {
        BodySlot& slot = slots[i];
        slot.parent = slot.transform->Parent();
        if (!slot.parent) continue;
        parented_.push_back(i);
        parentPoses_.Add(*slot.parent);
    }
    parentPoses_.Index();
    uint32_t deepest = 0;
    bodiesAbove_.clear();
    for (uint32_t i : parented_) {
        BodySlot& slot = slots[i];
        slot.parentPose = parentPoses_.IndexOf(*slot.parent);
        slot.placedUnder = 0;
        uint32_t above = 0;
        for (const SceneObject* o = slot.object->Parent(); o; o = o->Parent()) {
            if (LiveBodyOn(*o)) ++above;
        }
        bodiesAbove_.push_back(above);
        deepest = std::max(deepest, above);
    }
    nested_ = deepest > 0;
    // Placed under the new pose of the bodies it hangs under, whichever entered first. A parent's
    // pose read for one body then holds for the rest of the pass: the bodies above it are placed.
    if (nested_) {
        reordered_.assign(parented_.begin(), parented_.end());
        parented_.clear();
        for (uint32_t above = 0; above <= deepest; ++above) {
            for (size_t i = 0; i < reordered_.size(); ++i) {
                if (bodiesAbove_[i] == above) parented_.push_back(reordered_[i]);
            }
        }
    }
}

BodyRecord* PhysicsWorld::NearestBody(ColliderRecord& record) {
    Lineage& lineage = record.lineage;
    lineage.length = 0;
    size_t depth = 0;
    for (const SceneObject* o = &record.collider.Owner(); o; o = o->Parent(), ++depth) {
        if (depth < Lineage::kDepth) lineage.objects[depth] = o->Handle();
        if (BodyRecord* body = LiveBodyOn(*o)) {
            if (depth < Lineage::kDepth) lineage.length = depth + 1;
            return body;
        }
    }
    if (depth <= Lineage::kDepth) lineage.length = depth;
    return nullptr;
}

void PhysicsWorld::MarkChanged(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* collider = ComponentCast<Collider>(object.ComponentAt(i))) {
            if (ColliderRecord* record = ColliderRecord::Of(*collider)) record->changed = true;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) MarkChanged(object.Child(i));
}

void PhysicsWorld::Resolve() {
    const bool moved = engine_.HierarchyVersion() != hierarchySeen_;
    if (!dirty_ && !moved) return;
    hierarchySeen_ = engine_.HierarchyVersion();
    dirty_ = false;
    for (auto& record : Colliders()) {
        // Nothing that decides its role changed: still hung the same way, no new body there.
        if (!record->changed && record->lineage.Holds(record->collider, record->tag.body)) continue;
        BodyRecord* body = NearestBody(*record);
        const ColliderRole role = record->collider.IsTrigger() ? ColliderRole::Trigger
                                  : body                       ? ColliderRole::BodyPart
                                                               : ColliderRole::Static;
        if (!record->changed && role == record->role && body == record->tag.body) continue;
        if (role != ColliderRole::Trigger) record->contents = {};
        Detach(*record);
        record->tag.body = body;
        record->changed = false;
        Attach(*record, role);
    }
    if (!shapesDirty_) return;
    shapesDirty_ = false;
    // The parts of every body whose colliders changed, in the order they entered the world.
    for (BodySlot& slot : Bodies()) {
        if (slot.record->shapeDirty) slot.record->parts.clear();
    }
    for (auto& record : Colliders()) {
        if (record->role == ColliderRole::BodyPart && record->tag.body->shapeDirty)
            record->tag.body->parts.push_back(record.get());
    }
    for (BodySlot& slot : Bodies()) {
        if (slot.record->shapeDirty) Rebuild(slot);
    }
}

void PhysicsWorld::Detach(ColliderRecord& record) {
    switch (record.role) {
        case ColliderRole::None:
            break;
        case ColliderRole::BodyPart:
            if (BodyRecord* body = record.tag.body) {
                body->shapeDirty = true;
                shapesDirty_ = true;
                std::replace(body->parts.begin(), body->parts.end(), &record,
                             static_cast<ColliderRecord*>(nullptr));
            }
            break;
        case ColliderRole::Trigger:
            if (record.tag.body) --record.tag.body->triggers;
            [[fallthrough]];
        case ColliderRole::Static:
            Take(*record.object);
            record.object.reset();
            record.shape.reset();
            std::erase(placed_, &record);
            break;
    }
    record.role = ColliderRole::None;
}

void PhysicsWorld::Attach(ColliderRecord& record, ColliderRole role) {
    record.role = role;
    if (role == ColliderRole::None) return;
    if (role == ColliderRole::BodyPart) {
        record.tag.body->shapeDirty = true;
        shapesDirty_ = true;
        return;
    }
    const Transform& transform = record.collider.GetTransform();
    record.placedPosition = transform.TransformPoint(record.collider.Center());
    record.placedRotation = transform.Rotation();
    record.placedScale = transform.LossyScale();
    record.shape = MakeShape(record.collider.Shape(), record.placedScale);
    if (role == ColliderRole::Trigger) {
        if (record.tag.body) ++record.tag.body->triggers;
        record.object = std::make_unique<btPairCachingGhostObject>();
        record.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         btCollisionObject::CF_STATIC_OBJECT);
        // Awake for ever, so that it also sees bodies asleep inside it.
        record.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, so that bodies asleep on it cost nothing.
        record.object->setActivationState(ISLAND_SLEEPING);
    }
    record.object->setCollisionShape(record.shape.get());
    record.object->setWorldTransform(ToBullet(record.placedPosition, record.placedRotation));
    record.object->setUserPointer(&record.tag);
    record.tag.layer = record.collider.Owner().Layer();
    Insert(*record.object);
    const auto later = std::upper_bound(
        placed_.begin(), placed_.end(), record.serial,
        [](uint32_t serial, const ColliderRecord* other) { return serial < other->serial; });
    placed_.insert(later, &record);
}

void PhysicsWorld::Rebuild(BodySlot& slot) {
    BodyRecord& record = *slot.record;
    record.shapeDirty = false;
    std::erase(record.parts, nullptr);
    Take(*record.body);
    // The old shapes stay alive until the body has its new one.
    auto oldShapes = std::move(record.shapes);
    auto oldCompound = std::move(record.compound);
    record.shapes.clear();

    const Transform& transform = record.component.GetTransform();
    const glm::vec3 bodyPosition = transform.Position();
    const glm::quat toBody = glm::inverse(transform.Rotation());
    slot.scale = transform.LossyScale();
    btCollisionShape* shape = placeholder_.get();
    for (ColliderRecord* part : record.parts) {
        const Transform& at = part->collider.GetTransform();
        const glm::vec3 offset =
            toBody * (at.TransformPoint(part->collider.Center()) - bodyPosition);
        const glm::quat rotation = toBody * at.Rotation();
        record.shapes.push_back(MakeShape(part->collider.Shape(), at.LossyScale()));
        if (record.parts.size() == 1 && IsIdentity(offset, rotation)) {
            shape = record.shapes.back().get();
            break;
        }
        if (!record.compound) {
            record.compound =
                std::make_unique<btCompoundShape>(true, static_cast<int>(record.parts.size()));
        }
        record.compound->addChildShape(ToBullet(offset, rotation), record.shapes.back().get());
    }
    if (record.compound) shape = record.compound.get();
    record.body->setCollisionShape(shape);
    record.tag.collides = !record.parts.empty();
    ApplyMass(record);
    Insert(*record.body);
    // A sleeping body may now overlap something.
    record.body->activate(true);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float deltaTime) {
    Resolve();
    HangBodies();
    // Layers are read only when some object's changed since the last step.
    const bool layersChanged = SceneObject::LayerVersion() != layersSeen_;
    layersSeen_ = SceneObject::LayerVersion();
    std::vector<BodySlot>& slots = Bodies();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i + kAhead < slots.size()) PrefetchTransform(slots[i + kAhead]);
        TakeMovedBody(slots[i], layersChanged);
    }
    // By index: one made again with a new size leaves and comes back at the same place.
    for (size_t i = 0; i < placed_.size(); ++i) TakeMovedCollider(*placed_[i]);
    RefreshMasks();
    world_->stepSimulation(deltaTime, 0, deltaTime);
    PlaceMovedBodies();
    Colliders();  // the gone ones leave the triggers' contents first
    triggers_.Update(placed_, *world_->getPairCache(),
                     static_cast<size_t>(world_->getNumCollisionObjects()));
    triggers_.Dispatch();
}

void PhysicsWorld::TakeMovedBody(BodySlot& slot, bool layersChanged) {
    const Transform& transform = *slot.transform;
    if (const Pose local = Pose::LocalOf(transform); local != slot.written) {
        // Moved by code: a teleport, keeping its velocity.
        slot.body->setCenterOfMassTransform(ToBullet(transform.Position(), transform.Rotation()));
        ReadPose(slot);
        // Awake, so that the step takes its new bounding box.
        slot.body->activate(true);
        slot.written = local;
    }
    if (const glm::vec3 scale = ScaleOf(slot); scale != slot.scale) Rebuild(slot);
    if (!layersChanged) return;
    if (const int layer = slot.object->Layer(); layer != slot.layer) {
        slot.layer = layer;
        slot.record->tag.layer = layer;
        Refilter(*slot.body);
    }
}

void PhysicsWorld::ReadPose(BodySlot& slot) {
    slot.simulated = Pose::Of(*slot.body, *world_);
    slot.placedUnder = 0;
}

void PhysicsWorld::PlaceMovedBodies() {
    // One pass when no body hangs below another. Otherwise the roots first, then those under
    // something (simulated, or asleep under a parent that moved): a body under another one is
    // placed under its parent's new pose.
    parentPoses_.NextPass();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (i + kAhead < bodies_.size()) {
            PrefetchBody(bodies_[i + kAhead]);
            PrefetchTransform(bodies_[i + kAhead]);
        }
        BodySlot& slot = bodies_[i];
        if (slot.body->isActive()) {
            ReadPose(slot);
            if (!slot.parent) PlaceRoot(slot);
        }
        if (slot.parent && !nested_) KeepInPlace(slot);
    }
    if (nested_) KeepParentedBodiesInPlace();
}

void PhysicsWorld::TakeMovedCollider(ColliderRecord& record) {
    const Transform& transform = record.collider.GetTransform();
    const glm::vec3 position = transform.TransformPoint(record.collider.Center());
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 scale = transform.LossyScale();
    if (scale != record.placedScale) {
        // Made again with the new size, in its new place.
        const ColliderRole role = record.role;
        Detach(record);
        Attach(record, role);
        return;
    }
    if (position != record.placedPosition || rotation != record.placedRotation) {
        record.placedPosition = position;
        record.placedRotation = rotation;
        record.object->setWorldTransform(ToBullet(position, rotation));
        // The step updates the boxes of awake objects (triggers); static ones sleep.
        if (!record.object->isActive()) world_->updateSingleAabb(record.object.get());
    }
    if (const int layer = record.collider.Owner().Layer(); layer != record.tag.layer) {
        record.tag.layer = layer;
        Refilter(*record.object);
    }
}

void PhysicsWorld::PlaceRoot(BodySlot& slot) {
    // A root's world pose is its local one.
    slot.transform->SetLocalPosition(slot.simulated.position);
    slot.transform->SetLocalRotation(slot.simulated.rotation);
    slot.placedUnder = 0;
    slot.written = slot.simulated;
}

void PhysicsWorld::PlaceUnder(BodySlot& slot, ParentPose& parent) {
    // As Transform::SetPosition and SetRotation would, from the parent's pose read once.
    if (!parent.inverted) parent.Invert();
    Transform& transform = *slot.transform;
    transform.SetLocalPosition(glm::vec3(parent.toLocal * glm::vec4(slot.simulated.position, 1.f)));
    transform.SetLocalRotation(parent.toLocalRotation * slot.simulated.rotation);
    slot.placedUnder = parent.version;
    slot.written = Pose::LocalOf(transform);
}

void PhysicsWorld::KeepInPlace(BodySlot& slot) {
    // Placed under the parent's pose as it still is: placing again would write the same, and
    // one moved by code is left alone anyway, so the transform stays unread.
    ParentPose& pose = parentPoses_.Read(slot.parentPose);
    if (slot.placedUnder == pose.version) return;
    if (Pose::LocalOf(*slot.transform) != slot.written) return;
    PlaceUnder(slot, pose);
}

void PhysicsWorld::KeepParentedBodiesInPlace() {
    HangBodies();
    parentPoses_.NextPass();
    for (size_t i = 0; i < parented_.size(); ++i) {
        if (i + kAhead < parented_.size()) PrefetchTransform(bodies_[parented_[i + kAhead]]);
        KeepInPlace(bodies_[parented_[i]]);
    }
}

}  // namespace host::physics_detail
