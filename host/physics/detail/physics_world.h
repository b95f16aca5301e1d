#pragma once

// The physics world of one engine, over Bullet. Private to host/physics: nothing the game
// includes sees Bullet.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "host/physics/collider.h"
#include "host/physics/detail/bullet_memory.h"
#include "host/physics/detail/collision/collision_algorithms.h"
#include "host/physics/detail/dynamics_world.h"
#include "host/physics/detail/layer_broadphase.h"
#include "host/physics/detail/parent_poses.h"
#include "host/physics/detail/trigger_tracker.h"
#include "host/physics/rigid_body.h"

namespace host {
class Engine;
class SceneObject;
class Transform;
}  // namespace host

namespace host::physics_detail {

class PhysicsWorld;
struct BodyRecord;
struct ColliderRecord;

// What the overlap filter and the trigger tracker read from a Bullet object's user pointer.
struct ObjectTag {
    BodyRecord* body = nullptr;          // the body it moves with; nullptr: it is static
    ColliderRecord* collider = nullptr;  // the collider it stands for; nullptr: a body's shape
    int layer = 0;
    bool collides = true;  // false for a body without colliders
};

// A position and rotation: a transform's local pose, or a body's pose in the world.
struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    bool operator==(const Pose&) const = default;
    static Pose LocalOf(const Transform& transform);
    static Pose Of(const btRigidBody& body, DynamicsWorld& world);
};

enum class ColliderRole { None, Static, Trigger, BodyPart };

// The objects from a collider's own up to its body's (or up to the root, for one without a
// body), as the world last resolved them: while they still hang the same way, the collider's
// body is the same one. A body joining on one of them marks the collider changed instead.
struct Lineage {
    static constexpr size_t kDepth = 6;
    std::array<ObjectId, kDepth> objects{};
    size_t length = 0;  // 0: unknown (deeper than kDepth)
    bool Holds(const Collider& collider, const BodyRecord* body) const;
};

// A collider in the world. Static colliders and triggers have a Bullet object of their own;
// a body's colliders are children of its shape.
struct ColliderRecord : PooledObject {
    ColliderRecord(PhysicsWorld& world, Collider& collider, uint32_t serial);
    static ColliderRecord* Of(const Collider& collider) { return collider.record_; }
    static void Bind(Collider& collider, ColliderRecord* record) { collider.record_ = record; }

    PhysicsWorld& world;
    Collider& collider;
    const uint32_t serial;  // the order colliders entered the world in
    ColliderRole role = ColliderRole::None;
    bool changed = true;  // its shape, trigger flag or body may differ since it took its role
    bool gone = false;    // left the world; its record goes at the next pass over them all
    ObjectTag tag;
    Lineage lineage;

    // Static colliders and triggers: their shape and object, and where they were put.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    glm::vec3 placedPosition{0.f};
    glm::quat placedRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 placedScale{1.f};

    // Triggers: what is inside, after the last step.
    TriggerContents contents;
};

// A rigid body in the world.
struct BodyRecord : PooledObject {
    BodyRecord(PhysicsWorld& world, RigidBody& component, uint32_t serial);
    static BodyRecord* Of(const RigidBody& body) { return body.record_; }
    static void Bind(RigidBody& body, BodyRecord* record) { body.record_ = record; }
    // The collider behind a child index of the shape (from a contact point).
    ColliderRecord* PartAt(int childIndex) const;

    PhysicsWorld& world;
    RigidBody& component;
    // Its object and transform, read at every step.
    SceneObject& object;
    Transform& transform;
    const uint32_t serial;
    ObjectTag tag;
    std::unique_ptr<btRigidBody> body;
    // The shape: one collider's own shape, or a compound of them; the world's placeholder when
    // it has none.
    std::vector<std::unique_ptr<btCollisionShape>,
                PooledAllocator<std::unique_ptr<btCollisionShape>>>
        shapes;
    std::unique_ptr<btCompoundShape> compound;
    // In the shape's child order; null once one leaves.
    std::vector<ColliderRecord*, PooledAllocator<ColliderRecord*>> parts;
    bool shapeDirty = true;
    bool gone = false;  // left the world; its record goes at the next pass over them all
    int triggers = 0;   // triggers that move with it (its other colliders are its parts)
};

// What the passes over the bodies read and write of each, side by side in the order the bodies
// entered the world: a pass walks these instead of each body's record, object and transform.
struct BodySlot {
    std::unique_ptr<BodyRecord> record;
    btRigidBody* body = nullptr;
    Transform* transform = nullptr;
    const SceneObject* object = nullptr;
    const Transform* parent = nullptr;  // as the hierarchy hung it when the world last looked
    Pose written;              // the transform's local pose as the world last wrote or took it
    Pose simulated;            // Bullet's pose of the body, as read after it last changed
    glm::vec3 scale{1.f};      // the transform's lossy scale its shape was made for
    int layer = 0;             // the object's layer its Bullet object was filtered for
    uint32_t parentPose = 0;   // its parent's entry in the world's parent poses
    uint64_t placedUnder = 0;  // the version of the parent's pose it was last placed under; 0: none
};

// Bullet's damping coefficient for a drag: v * (1 - damping)^step == v / (1 + drag * step).
float DampingFor(float drag);

class PhysicsWorld {
  public:
    // The current engine's world, made (and hooked into its frame) on first use.
    static PhysicsWorld& Of(Engine& engine);
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    // Brings colliders' roles and bodies' shapes up to date with the scene (cheap when nothing
    // changed).
    void Resolve();
    // The body's mass and its shape's inertia (call Resolve first for a shape up to date).
    void ApplyMass(BodyRecord& body);
    void ApplyGravity(BodyRecord& body);
    void ApplyDrag(BodyRecord& body);

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    // One fixed step: colliders and bodies moved by code are taken, Bullet steps, transforms
    // follow the bodies, then trigger callbacks run.
    void Step(float deltaTime);
    // Bodies that are children of something keep their simulated world pose when their parent
    // moves between steps.
    void KeepParentedBodiesInPlace();

  private:
    struct OverlapFilter : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    // The body a collider moves with (nullptr: none), noting the way to it.
    BodyRecord* NearestBody(ColliderRecord& record);
    // Colliders on `object` and below: a body joining there may take them.
    void MarkChanged(const SceneObject& object);
    void Detach(ColliderRecord& record);
    void Attach(ColliderRecord& record, ColliderRole role);
    void Rebuild(BodySlot& body);
    void TakeMovedCollider(ColliderRecord& record);
    void TakeMovedBody(BodySlot& body, bool layersChanged);
    // Bullet's pose changed: the transform follows at its next placing.
    void ReadPose(BodySlot& body);
    // After a step: transforms take the simulated poses of the bodies that moved.
    void PlaceMovedBodies();
    // The transform takes the body's simulated pose: as its local pose for a root, or worked out
    // from its parent's.
    static void PlaceRoot(BodySlot& body);
    static void PlaceUnder(BodySlot& body, ParentPose& parent);
    // A parented body simulated since it was placed, or whose parent moved since, goes to its
    // simulated pose; one moved by code since is left where code put it (the next step takes it
    // from there).
    void KeepInPlace(BodySlot& body);
    void Insert(btCollisionObject& object);
    void Take(btCollisionObject& object);
    // Makes Bullet ask the overlap filter again for this object's pairs.
    void Refilter(btCollisionObject& object);
    // The collision mask an object enters the broadphase with: its layer's row of the matrix,
    // or none when that row meets no layer in the world (it then stays out of the tree).
    int MaskFor(const ObjectTag& tag) const;
    void CountLayer(int group, int change);
    // Puts back the objects whose mask is no longer the one they entered with.
    void RefreshMasks();
    // The records in the world, in the order they entered it. Removing one only marks it gone,
    // so that many leaving in one frame cost one pass here, not one pass each.
    std::vector<std::unique_ptr<ColliderRecord>>& Colliders();
    std::vector<BodySlot>& Bodies();
    // Notes each body's parent, and the bodies that are children of something in the same order
    // save that a body comes after the bodies it hangs under (parented_), again whenever a body
    // joins or leaves or anything is hung elsewhere.
    void HangBodies();

    Engine& engine_;
    uint64_t runId_;
    uint64_t hierarchySeen_ = 0;
    bool dirty_ = false;
    bool shapesDirty_ = false;  // some body's colliders changed
    uint32_t nextSerial_ = 1;
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    std::array<uint32_t, 32> layerMasks_;
    // Objects in the world that can touch something, by layer, and the layers with any.
    std::array<uint32_t, 32> layerCounts_{};
    uint32_t layersPresent_ = 0;
    bool masksStale_ = false;
    uint64_t layersSeen_ = 0;  // SceneObject::LayerVersion() at the last step

    // Declared in the order Bullet needs them built; destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    CollisionAlgorithms algorithms_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<LayerBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    btGhostPairCallback ghostPairs_;
    OverlapFilter filter_;
    std::unique_ptr<btSphereShape> placeholder_;

    // In the order they entered the world; read them through Colliders() and Bodies().
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<BodySlot> bodies_;
    size_t goneColliders_ = 0;
    size_t goneBodies_ = 0;
    // The colliders with a Bullet object of their own (static ones and triggers), by serial.
    std::vector<ColliderRecord*> placed_;
    // Indices in bodies_; while they are ordered, how many bodies each hangs below.
    std::vector<uint32_t> parented_;
    std::vector<uint32_t> reordered_;
    std::vector<uint32_t> bodiesAbove_;
    bool nested_ = false;  // some body hangs below another
    uint64_t parentedSeen_ = 0;
    bool parentedStale_ = true;
    ParentPoses parentPoses_;
    TriggerTracker triggers_;
};

}  // namespace host::physics_detail
