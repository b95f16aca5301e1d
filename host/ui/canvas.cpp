/*
 * Keeps a canvas's graphics in drawing order and fits a root overlay canvas to the screen. Changes
 * below the canvas are only noted as they come: a graphic that leaves is nulled in the list, one
 * that joins is queued, and anything harder sets a flag. Graphics() settles these notes when the
 * list is next read, by dropping the nulls, inserting the queue or walking the tree again. The
 * cheap paths rest on depth_ being a graphic's index in graphics_, so code that shifts the list
 * renumbers it.
 */
#include "host/ui/canvas.h"

#include <algorithm>

#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/canvas_scaler.h"
#include "host/ui/clip_rect.h"
#include "host/ui/fade_group.h"
#include "host/ui/graphic.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_system.h"
#include "host/view/camera.h"

namespace host {

HOST_DEFINE_TYPE(Canvas, "Canvas", [](auto& t) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("worldCamera", &Canvas::worldCamera);
})

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode) return;
    renderMode = mode;
    // The hold on the rectangle is given up here, because FollowScreen returns early in world
    // space and would leave the tracker filled.
    if (mode == RenderMode::WorldSpace) tracker_.Clear();
    FollowScreen();
}

Camera* Canvas::WorldCamera() const {
    if (Camera* camera = worldCamera.Get()) return camera;
    return Camera::Main();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera = camera;
}

const Camera* Canvas::EventCamera() const {
    return renderMode == RenderMode::WorldSpace ? WorldCamera() : nullptr;
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.f;
    const auto* scaler = Get<CanvasScaler>();
    return scaler && scaler->ActiveAndEnabled() ? scaler->ScaleFactor() : 1.f;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Owner().Parent();
    return !parent || !Of(*parent);
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* canvas = o->Get<Canvas>(); canvas && canvas->ActiveAndEnabled()) return canvas;
    }
    return nullptr;
}

void Canvas::ObjectMoved(SceneObject& object) {
    if (Canvas* canvas = Of(object)) canvas->MarkGraphicsChanged();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = ComponentCast<Graphic>(object.ComponentAt(i))) graphic->FindCanvas();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) ObjectMoved(object.Child(i));
}

const std::vector<Graphic*>& Canvas::Graphics() {
    // The nulls must go before PlaceJoined runs, as its renumbering loop dereferences the entries
    // it shifts. With four graphics and entry 1 gone, the old 2 and 3 become 1 and 2.
    if (!graphicsChanged_ && departed_ > 0) {
        departed_ = 0;
        std::erase(graphics_, nullptr);
        for (size_t i = 0; i < graphics_.size(); ++i) graphics_[i]->depth_ = static_cast<int>(i);
    }
    if (!graphicsChanged_ && !joined_.empty() && !PlaceJoined()) graphicsChanged_ = true;
    // When a rebuild is due the queue is dropped unread: the walk finds those graphics itself, and
    // GraphicLeft does not keep the queue up to date in that state.
    joined_.clear();
    if (graphicsChanged_) {
        graphicsChanged_ = false;
        departed_ = 0;
        graphics_.clear();
        fadeGroups_.clear();
        clipRects_.clear();
        CollectGraphics(Owner(), -1, -1);
    }
    return graphics_;
}

void Canvas::GraphicLeft(const Graphic& graphic) {
    if (graphicsChanged_) return;
    if (Listed(graphic)) {
        // Nulling keeps the other graphics' indices valid until the next read; erasing here would
        // put depth_ off by one for those behind.
        graphics_[static_cast<size_t>(graphic.depth_)] = nullptr;
        ++departed_;
    } else if (auto it = std::find(joined_.begin(), joined_.end(), &graphic); it != joined_.end()) {
        joined_.erase(it);
    } else {
        graphicsChanged_ = true;
    }
}

void Canvas::GraphicJoined(Graphic& graphic) {
    if (!graphicsChanged_) joined_.push_back(&graphic);
}

bool Canvas::Listed(const Graphic& graphic) const {
    // The pointer comparison rejects a depth_ left over from another canvas or an earlier list.
    const auto at = static_cast<size_t>(graphic.depth_);
    return graphic.depth_ >= 0 && at < graphics_.size() && graphics_[at] == &graphic;
}

bool Canvas::PlaceJoined() {
    // Each costs a shift of the list; past a few, one walk of the tree costs less.
    constexpr size_t kMostJoined = 32;
    if (joined_.size() > kMostJoined) return false;
    for (Graphic* graphic : joined_) {
        // A graphic may have been queued twice, gone to another canvas or been disabled since, so
        // its state is checked again now.
        if (Listed(*graphic) || graphic->canvas_ != this || !graphic->ActiveAndEnabled()) continue;
        // Insertion sets only depth_, not the clip or fade group indices, so a graphic under a
        // live group or clip needs the full walk. Giving up part way is fine, since that walk
        // clears the list first.
        if (!OutsideGroupsAndClips(graphic->Owner())) return false;
        const Graphic* before = ListedBefore(*graphic);
        // With the neighbour at depth 4 the graphic goes in at 5 and the old 5 onwards move up
        // one; without a neighbour it is drawn first.
        const size_t at = before ? static_cast<size_t>(before->depth_) + 1 : 0;
        graphics_.insert(graphics_.begin() + static_cast<std::ptrdiff_t>(at), graphic);
        for (size_t i = at; i < graphics_.size(); ++i) graphics_[i]->depth_ = static_cast<int>(i);
    }
    return true;
}

bool Canvas::OutsideGroupsAndClips(const SceneObject& object) const {
    // The loop has no null check, so `object` must lie at or below the canvas's own object, which
    // is tested too.
    for (const SceneObject* o = &object;; o = o->Parent()) {
        if (auto* group = o->Get<FadeGroup>(); group && group->ActiveAndEnabled()) return false;
        if (auto* clip = o->Get<ClipRect>(); clip && clip->ActiveAndEnabled()) return false;
        if (o == &Owner()) return true;
    }
}

// The graphic listed last before `graphic` in drawing order: earlier on its object, else the
// last one below the siblings before it, else on its parent, and so on up to the canvas.
const Graphic* Canvas::ListedBefore(const Graphic& graphic) const {
    const SceneObject& owner = graphic.Owner();
    size_t index = 0;
    while (&owner.ComponentAt(index) != &graphic) ++index;
    if (const Graphic* found = LastListedOn(owner, index)) return found;
    for (const SceneObject* o = &owner; o != &Owner(); o = o->Parent()) {
        const SceneObject& parent = *o->Parent();
        size_t sibling = 0;
        while (&parent.Child(sibling) != o) ++sibling;
        // Siblings are scanned backwards because the nearest earlier one is drawn last among them;
        // the parent's own graphics come after that, being drawn before its children.
        while (sibling-- > 0) {
            if (const Graphic* found = LastListedBelow(parent.Child(sibling))) return found;
        }
        if (const Graphic* found = LastListedOn(parent, parent.ComponentCount())) return found;
    }
    return nullptr;
}

const Graphic* Canvas::LastListedOn(const SceneObject& object, size_t componentsBefore) const {
    for (size_t i = componentsBefore; i-- > 0;) {
        const auto* graphic = ComponentCast<Graphic>(object.ComponentAt(i));
        if (graphic && Listed(*graphic)) return graphic;
    }
    return nullptr;
}

const Graphic* Canvas::LastListedBelow(const SceneObject& object) const {
    // As CollectGraphics walks: nothing of an inactive object or a nested canvas is listed.
    if (!object.ActiveInHierarchy()) return nullptr;
    if (auto* nested = object.Get<Canvas>(); nested && nested->ActiveAndEnabled()) return nullptr;
    for (size_t i = object.ChildCount(); i-- > 0;) {
        if (const Graphic* found = LastListedBelow(object.Child(i))) return found;
    }
    return LastListedOn(object, object.ComponentCount());
}

ClipRect* Canvas::ClipAt(int index) const {
    return index < 0 ? nullptr : clipRects_[static_cast<size_t>(index)].component;
}

void Canvas::CollectGraphics(SceneObject& object, int fadeGroup, int clip) {
    // Only the first of each on an object counts, as the fade and clip code elsewhere reads it.
    if (auto* group = object.Get<FadeGroup>(); group && group->ActiveAndEnabled()) {
        // The indices are passed by value, so a group found here covers this object and its
        // children but not its siblings. The first group gets index 0 with outer -1, and one
        // nested in it index 1 with outer 0.
        fadeGroups_.push_back({group, fadeGroup});
        fadeGroup = static_cast<int>(fadeGroups_.size() - 1);
    }
    if (auto* own = object.Get<ClipRect>(); own && own->ActiveAndEnabled()) {
        own->parent_ = ClipAt(clip);
        clipRects_.push_back({own, clip});
        clip = static_cast<int>(clipRects_.size() - 1);
    }
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = ComponentCast<Graphic>(object.ComponentAt(i));
        if (!graphic || !graphic->ActiveAndEnabled()) continue;
        graphic->canvas_ = this;
        graphic->depth_ = static_cast<int>(graphics_.size());
        graphic->clip_ = ClipAt(clip);
        graphic->fadeGroupIndex_ = fadeGroup;
        graphic->clipIndex_ = clip;
        graphics_.push_back(graphic);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        if (auto* nested = child.Get<Canvas>(); nested && nested->ActiveAndEnabled()) continue;
        CollectGraphics(child, fadeGroup, clip);
    }
}

void Canvas::FollowScreen() {
    if (renderMode != RenderMode::ScreenSpaceOverlay || !ActiveAndEnabled() || !IsRootCanvas())
        return;
    auto* rect = dynamic_cast<LayoutRect*>(&GetTransform());
    if (!rect) return;
    const float scale = ScaleFactor();
    // At scale 0.5 a 540 by 960 screen gives a size of 1080 by 1920 units, which the local scale
    // shrinks back to the screen's pixels.
    const glm::vec2 size = UiSystem::Current().ScreenSize() / scale;
    if (rect->LocalScale() != glm::vec3(scale)) rect->SetLocalScale(glm::vec3(scale));
    if (rect->LocalRotation() != glm::quat(1.f, 0.f, 0.f, 0.f))
        rect->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Centred on the screen, so that the canvas's plane is the screen's, in pixels.
    rect->SetPivot(glm::vec2(0.5f));
    rect->SetPlacement(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.f), size);
    if (tracker_.Empty()) tracker_.Add(*rect, DrivenProperties::All);
}

void Canvas::OnEnable() {
    Component::OnEnable();
    UiSystem::Current().AddCanvas(*this);
    ObjectMoved(Owner());
    // ObjectMoved marks the nearest canvas, which can be this one, so the canvas above is told
    // separately: its list may still hold graphics that now belong here.
    if (SceneObject* parent = Owner().Parent()) {
        if (Canvas* above = Of(*parent)) above->MarkGraphicsChanged();
    }
    FollowScreen();
}

void Canvas::OnDisable() {
    UiSystem::Current().RemoveCanvas(*this);
    tracker_.Clear();
    ObjectMoved(Owner());
    Component::OnDisable();
}

}  // namespace host
