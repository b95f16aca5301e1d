/*
 * Keeps local poses and works world poses out lazily. Local setters store a value and mark the
 * transform and its descendants stale; the next world read brings the ancestors up to date first,
 * then fills this transform's caches. World setters convert their input through the parent and end
 * in the local setters. The links here serve poses only: child order and ownership stay with the
 * scene objects, so reparenting goes through the engine and sibling indexes come from the objects'
 * lists.
 */
#include "host/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"

namespace host {

HOST_DEFINE_TYPE(Transform, "Transform", NoFields)

glm::quat EulerRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

namespace {
glm::vec3 ToEuler(const glm::quat& q) {
    // Inverse of EulerRotation (Y * X * Z), in degrees, each in [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In Y * X * Z this element is -sin(x). The clamp keeps a rounding error just past 1 from
    // turning asin into NaN.
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or 270 degrees cos(x) vanishes, and with it both arguments of each atan2
        // above. Only a combination of y and z is still defined, so z is fixed at 0 and y takes
        // the whole turn: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // The arc functions also return negative angles: -90 becomes 270. Since asin covers only
        // half a turn, angles need not come back as they were set: (120, 0, 0) reads as (60, 180,
        // 180), the same rotation.
        if (d[i] < 0.f) d[i] += 360.f;
    }
    return d;
}

// A product of two poses: both have (0, 0, 0, 1) as their last row, so it needs three columns
// of three terms and a fourth with the translation, not a full 4x4 product.
glm::mat4 PoseProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 product;
    for (int i = 0; i < 3; ++i) product[i] = a[0] * b[i].x + a[1] * b[i].y + a[2] * b[i].z;
    // The fourth column of b has 1 as its last term, so the translation of a is added here; the
    // other three have 0 and leave it out.
    product[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return product;
}
}  // namespace

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // A forward this short has no usable direction, and normalizing it could divide by zero, so
    // the result is the identity.
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // `up` is parallel to forward: any perpendicular will do.
        r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are where +X, +Y and +Z end up. r and f are perpendicular unit vectors, so u
    // needs no normalizing, and f x r in that order keeps the basis right-handed, as a rotation
    // must be.
    return glm::quat_cast(glm::mat3(r, u, f));
}

// The pose is marked stale before the hook runs, so an override that reads the world position gets
// the new one.
void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkWorldStale();
    OnPositionChanged();
}
void Transform::SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = rotation;
    MarkWorldStale();
}
void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkWorldStale();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerRotation(degrees));
}

glm::mat4 Transform::LocalMatrix() const {
    // The rotation's axes scaled, then the position: no matrix products.
    const glm::mat3 axes = glm::mat3_cast(localRotation_);
    return glm::mat4(glm::vec4(axes[0] * localScale_.x, 0.f),
                     glm::vec4(axes[1] * localScale_.y, 0.f),
                     glm::vec4(axes[2] * localScale_.z, 0.f), glm::vec4(localPosition_, 1.f));
}

Transform::~Transform() {
    // Children go before their parent; a removed object was unlinked when it was detached.
    Unlink();
}

// Expects a transform that is not linked: an old list would not be repaired, and previousSibling_
// must already be null. It goes in at the head in constant time, so linking A and then B gives B,
// A. The stale flags are not touched here.
void Transform::LinkUnder(Transform* parent) {
    parent_ = parent;
    if (!parent) return;
    nextSibling_ = parent->firstChild_;
    if (nextSibling_) nextSibling_->previousSibling_ = this;
    parent->firstChild_ = this;
}

// With no previous sibling this is the head of the list, so the parent's pointer moves on instead.
// The links are cleared so that a second call returns at once; its own children stay linked.
void Transform::Unlink() {
    if (!parent_) return;
    if (previousSibling_) {
        previousSibling_->nextSibling_ = nextSibling_;
    } else {
        parent_->firstChild_ = nextSibling_;
    }
    if (nextSibling_) nextSibling_->previousSibling_ = previousSibling_;
    parent_ = previousSibling_ = nextSibling_ = nullptr;
}

// Children are reached through MarkWorldStale, which skips branches that are stale already. Ten
// writes with no read between them therefore walk the subtree once.
void Transform::MarkSubtreeStale() {
    worldStale_ = true;
    for (Transform* child = firstChild_; child; child = child->nextSibling_) {
        child->MarkWorldStale();
    }
}

void Transform::WorkOutWorld() const {
    if (const Transform* parent = parent_) {
        // The parent goes first, recursively: its caches are read just below, and a fresh
        // transform under a stale parent would break the rule that lets MarkWorldStale stop early.
        parent->UpdateWorld();
        localToWorld_ = PoseProduct(parent->localToWorld_, LocalMatrix());
        worldRotation_ = parent->worldRotation_ * localRotation_;
        // Multiplied axis by axis, without regard to rotation. Under a parent scaled (2, 1, 1), a
        // child turned 90 degrees about Z reports (2, 1, 1), though the matrix stretches its Y
        // axis.
        lossyScale_ = parent->lossyScale_ * localScale_;
    } else {
        localToWorld_ = LocalMatrix();
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldStale_ = false;
    inverseStale_ = true;
}

glm::mat4 Transform::WorldToLocal() const {
    // This must come before the flag is tested, since working the world pose out is what sets
    // inverseStale_.
    UpdateWorld();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse is applied on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.f));
}

// Only the rotation applies, so the length is kept and scale and position have no effect.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    SetRotation(LookRotation(worldPoint - Position(), worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == Parent()) return;
    for (const Transform* p = parent; p; p = p->Parent()) {
        if (p == this) return;  // a parent cannot move under its own descendant
    }
    // The world pose is read before detaching, while the old parent still defines it.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    Engine& engine = Engine::Current();
    auto owned = engine.Detach(Owner());
    if (!parent) owned->scene_ = &engine.ActiveScene();
    engine.Attach(std::move(owned), parent ? &parent->Owner() : nullptr, SIZE_MAX);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.f);
        // Solves parent * local = world on each axis. A world scale of 6 under a parent of -2
        // gives 6 / 2 * -1 = -3. Under a parent scale of 0 the floor avoids dividing by zero and
        // the sign makes the result 0.
        SetLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) *
                      glm::sign(parentScale));
    } else {
        // The other branch reaches this hook through SetPosition; here the local position is
        // unchanged but its parent is new.
        OnPositionChanged();
    }
}

size_t Transform::ChildCount() const {
    return Owner().ChildCount();
}

Transform& Transform::Child(size_t index) const {
    return Owner().Child(index).GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = Owner().FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

size_t Transform::SiblingIndex() const {
    const SceneObject& o = Owner();
    const auto& siblings = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &o) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    SceneObject& o = Owner();
    auto& siblings = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    const size_t from = SiblingIndex();
    // The list holds at least this object, so the subtraction cannot wrap. SIZE_MAX becomes the
    // last place.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    auto owned = std::move(siblings[from]);
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    if (o.parent_) {
        for (auto& c : o.parent_->components_) c->OnChildrenChanged();
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}

}  // namespace host
