#include "host/ui/layout_rect.h"

#include <cmath>

#include <glm/mat4x4.hpp>

#include "host/core/component_cast.h"
#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/view/camera.h"

namespace host {

HOST_DEFINE_TYPE(LayoutRect, "LayoutRect", [](auto& t) {
    t.Field("anchorMin", &LayoutRect::anchorMin_);
    t.Field("anchorMax", &LayoutRect::anchorMax_);
    t.Field("pivot", &LayoutRect::pivot_);
    t.Field("anchoredPosition", &LayoutRect::anchoredPosition_);
    t.Field("sizeDelta", &LayoutRect::sizeDelta_);
})

LayoutRect* RectOf(const SceneObject& object) {
    return ComponentCast<LayoutRect>(object.GetTransform());
}

void LayoutRect::SetAnchorMin(glm::vec2 v) {
    anchorMin_ = v;
    Place();
}
void LayoutRect::SetAnchorMax(glm::vec2 v) {
    anchorMax_ = v;
    Place();
}
void LayoutRect::SetPivot(glm::vec2 v) {
    pivot_ = v;
    Place();
}
void LayoutRect::SetAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    Place();
}
void LayoutRect::SetSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    Place();
}

void LayoutRect::SetPlacement(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                              glm::vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Place();
}

LayoutRect::Rect LayoutRect::ParentRect() const {
    if (const Transform* parent = Parent()) {
        if (const auto* rect = ComponentCast<LayoutRect>(*parent)) return rect->rect_;
    }
    Engine* engine = Engine::CurrentOrNull();
    return Rect{glm::vec2(0.f), engine ? GetInput(*engine).ScreenSize() : glm::vec2(0.f)};
}

void LayoutRect::SetSize(glm::vec2 size) {
    sizeDelta_ = size - ParentRect().size * (anchorMax_ - anchorMin_);
    Place();
}

void LayoutRect::SetSizeAlongAxis(int axis, float size) {
    sizeDelta_[axis] = size - ParentRect().size[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    Place();
}

void LayoutRect::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = edge == RectEdge::Left || edge == RectEdge::Right ? kHorizontal : kVertical;
    const bool far = edge == RectEdge::Right || edge == RectEdge::Top;
    anchorMin_[axis] = anchorMax_[axis] = far ? 1.f : 0.f;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] =
        far ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    Place();
}

std::array<glm::vec3, 4> LayoutRect::WorldCorners() const {
    const glm::mat4 toWorld = LocalToWorld();
    const glm::vec2 lo = rect_.min;
    const glm::vec2 hi = rect_.Max();
    const auto world = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0, 1)); };
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

std::optional<glm::vec2> LayoutRect::ScreenPointToLocalPoint(glm::vec2 screen,
                                                             const Camera* camera) const {
    glm::vec3 origin{screen, 0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    if (camera) camera->ScreenPointToRay(screen, origin, direction);
    const glm::mat4 toWorld = LocalToWorld();
    const glm::vec3 planePoint(toWorld[3]);
    const glm::vec3 normal = glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1]));
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) <= 1e-6f * glm::length(normal)) return std::nullopt;  // edge-on
    const float along = glm::dot(planePoint - origin, normal) / facing;
    // Without a camera the screen is a line of sight through the plane, whichever side.
    if (camera && along < 0.f) return std::nullopt;
    // The transform keeps its inverse until it moves: no inversion per hit test.
    const glm::vec3 local = WorldToLocal() * glm::vec4(origin + direction * along, 1.f);
    return glm::vec2(local);
}

bool LayoutRect::ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const {
    const std::optional<glm::vec2> local = ScreenPointToLocalPoint(screen, camera);
    return local && rect_.Contains(*local);
}

DrivenProperties LayoutRect::Driven() const {
    uint32_t bits = 0;
    for (int i = 0; i < kDrivenPropertyCount; ++i) {
        if (drivenCounts_[static_cast<size_t>(i)] > 0) bits |= 1u << i;
    }
    return static_cast<DrivenProperties>(bits);
}

void LayoutRect::AddDriven(DrivenProperties properties) {
    for (int i = 0; i < kDrivenPropertyCount; ++i) {
        if (Any(properties & static_cast<DrivenProperties>(1u << i)))
            ++drivenCounts_[static_cast<size_t>(i)];
    }
}

void LayoutRect::RemoveDriven(DrivenProperties properties) {
    for (int i = 0; i < kDrivenPropertyCount; ++i) {
        auto& count = drivenCounts_[static_cast<size_t>(i)];
        if (count > 0 && Any(properties & static_cast<DrivenProperties>(1u << i))) --count;
    }
}

glm::vec2 LayoutRect::PivotInParent(const Rect& parent) const {
    // The anchors' reference point, moved to where the pivot sits between them.
    const glm::vec2 anchorMin = parent.min + parent.size * anchorMin_;
    const glm::vec2 anchorMax = parent.min + parent.size * anchorMax_;
    return anchorMin + (anchorMax - anchorMin) * pivot_ + anchoredPosition_;
}

// Takes the rectangle that the anchors and the size delta make in the parent's, then lets the
// children follow and runs the size-change steps when the size changed.
template <class PlacePivot>
void LayoutRect::Resize(PlacePivot placePivot) {
    placedUnder_ = Parent();
    const Rect parent = ParentRect();
    const glm::vec2 size = parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect rect{-pivot_ * size, size};
    const bool sizeChanged = rect.size != rect_.size;
    const bool rectChanged = sizeChanged || rect.min != rect_.min;
    rect_ = rect;
    placePivot(parent);
    SceneObject& owner = Owner();
    if (rectChanged) {
        for (size_t i = 0; i < owner.ChildCount(); ++i) {
            if (LayoutRect* child = RectOf(owner.Child(i))) child->Place();
        }
    }
    if (!sizeChanged) return;
    for (size_t i = 0; i < owner.ComponentCount(); ++i) {
        Component& c = owner.ComponentAt(i);
        if (c.ActiveAndEnabled()) c.OnSizeChanged();
    }
}

void LayoutRect::Place() {
    if (placing_) return;
    Resize([this](const Rect& parent) {
        const glm::vec2 at = PivotInParent(parent);
        placedAt_ = at;
        const glm::vec3 local = LocalPosition();
        if (at.x == local.x && at.y == local.y) return;
        placing_ = true;
        SetLocalPosition({at, local.z});
        placing_ = false;
    });
}

void LayoutRect::ParentChanged() {
    // The local position stays what the move left; the anchored position follows from it in
    // the new parent's rectangle, and the size from the size delta.
    Canvas::ObjectMoved(Owner());
    Resize([this](const Rect& parent) {
        placedAt_ = glm::vec2(LocalPosition());
        anchoredPosition_ += placedAt_ - PivotInParent(parent);
    });
    LayoutRebuilder::MarkForRebuild(*this);
}

void LayoutRect::OnPositionChanged() {
    if (placing_) return;
    if (Parent() != placedUnder_) {
        ParentChanged();
        return;
    }
    // A move in depth leaves the pivot where it was placed.
    const glm::vec2 local(LocalPosition());
    if (local == placedAt_) return;
    // Moved by hand or by a tween: the anchored position moves with it.
    const glm::vec2 moved = local - PivotInParent(ParentRect());
    if (moved.x != 0.f || moved.y != 0.f) anchoredPosition_ += moved;
    placedAt_ = local;
}

void LayoutRect::OnCreate() {
    Transform::OnCreate();
    // Authored fields were read straight into the members.
    Place();
}

void LayoutRect::OnEnable() {
    Transform::OnEnable();
    LayoutRebuilder::MarkForRebuild(*this);
}

void LayoutRect::OnDisable() {
    LayoutRebuilder::MarkForRebuild(*this);
    Transform::OnDisable();
}

void LayoutRect::OnChildrenChanged() {
    Transform::OnChildrenChanged();
    // A child that left takes its graphics along (each leaves its canvas as it goes dead or
    // moves, see Graphic::FindCanvas), and the rest keep their order; one that came or moved
    // among its siblings changes the order.
    const size_t children = ChildCount();
    if (children >= childCount_) {
        if (Canvas* canvas = Canvas::Of(Owner())) canvas->MarkGraphicsChanged();
    }
    childCount_ = children;
    LayoutRebuilder::MarkForRebuild(*this);
}

}  // namespace host
