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
    if (graphicsChanged_) {
        graphicsChanged_ = false;
        departed_ = 0;
        graphics_.clear();
        fadeGroups_.clear();
        clipRects_.clear();
        CollectGraphics(Owner(), -1, -1);
    } else if (departed_ > 0) {
        departed_ = 0;
        std::erase(graphics_, nullptr);
        for (size_t i = 0; i < graphics_.size(); ++i) graphics_[i]->depth_ = static_cast<int>(i);
    }
    return graphics_;
}

void Canvas::GraphicLeft(const Graphic& graphic) {
    if (graphicsChanged_) return;
    const auto at = static_cast<size_t>(graphic.depth_);
    if (graphic.depth_ >= 0 && at < graphics_.size() && graphics_[at] == &graphic) {
        graphics_[at] = nullptr;
        ++departed_;
    } else {
        graphicsChanged_ = true;
    }
}

ClipRect* Canvas::ClipAt(int index) const {
    return index < 0 ? nullptr : clipRects_[static_cast<size_t>(index)].component;
}

void Canvas::CollectGraphics(SceneObject& object, int fadeGroup, int clip) {
    // Only the first of each on an object counts, as the fade and clip code elsewhere reads it.
    if (auto* group = object.Get<FadeGroup>(); group && group->ActiveAndEnabled()) {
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
