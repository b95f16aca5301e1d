#include "host/ui/draw/draw_list_builder.h"

#include <algorithm>
#include <limits>

#include "host/core/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/clip_rect.h"
#include "host/ui/fade_group.h"
#include "host/ui/graphic.h"
#include "host/ui/layout_rect.h"

namespace host {

namespace {

// The canvas's own plane in the list's space: an overlay canvas's pose is in screen pixels
// (it follows the screen, wherever its object hangs); a nested canvas sits where its tree puts
// it in its root canvas.
glm::mat4 CanvasToSpace(const Canvas& canvas) {
    const Transform& transform = canvas.GetTransform();
    if (!canvas.IsRootCanvas()) {
        for (const SceneObject* o = canvas.Owner().Parent(); o; o = o->Parent()) {
            const Canvas* root = Canvas::Of(*o);
            if (root && root->IsRootCanvas()) {
                return CanvasToSpace(*root) * root->GetTransform().WorldToLocal() *
                       transform.LocalToWorld();
            }
        }
    }
    return canvas.GetRenderMode() == Canvas::RenderMode::WorldSpace ? transform.LocalToWorld()
                                                                    : transform.LocalMatrix();
}

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool Overlaps(glm::vec4 a, glm::vec4 b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

float AlphaAbove(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return parent ? FadeGroup::EffectiveAlpha(*parent) : 1.f;
}

}  // namespace

void DrawListBuilder::Build(Canvas& canvas, DrawList& list) {
    list.Clear();
    list_ = &list;
    canvas_ = &canvas;
    const bool world = canvas.GetRenderMode() == Canvas::RenderMode::WorldSpace;
    const glm::mat4 canvasToSpace = CanvasToSpace(canvas);
    list.worldSpace = world;
    list.sortingOrder = canvas.SortingOrder();
    list.canvasToWorld = world ? canvasToSpace : glm::mat4(1.f);
    clipSpace_ = world ? glm::inverse(canvasToSpace) : glm::mat4(1.f);
    Walk(canvas.Owner(), canvasToSpace, AlphaAbove(canvas.Owner()), false, glm::vec4(0.f));
    list_ = nullptr;
    canvas_ = nullptr;
}

void DrawListBuilder::Walk(SceneObject& object, const glm::mat4& toSpace, float parentAlpha,
                           bool parentClipped, glm::vec4 parentClip) {
    float alpha = parentAlpha;
    if (const auto* group = object.Get<FadeGroup>(); group && group->Enabled()) {
        alpha = group->IgnoreParentGroups() ? group->Alpha() : parentAlpha * group->Alpha();
    }
    bool clipped = parentClipped;
    glm::vec4 clip = parentClip;
    if (const auto* clipRect = object.Get<ClipRect>(); clipRect && clipRect->ActiveAndEnabled()) {
        if (const LayoutRect* rect = RectOf(object)) {
            const glm::vec4 own =
                BoundsInClipSpace(toSpace, rect->LocalRect().min, rect->LocalRect().Max());
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
    }
    // Below an invisible group nothing is seen; the walk still keeps the order of the rest.
    if (alpha > 0.f) {
        toSpace_ = toSpace;
        alpha_ = alpha;
        clipped_ = clipped;
        clip_ = clip;
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = ComponentCast<Graphic>(object.ComponentAt(i));
            if (graphic && graphic->ActiveAndEnabled()) graphic->AddTo(*this);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        if (const auto* nested = child.Get<Canvas>(); nested && nested->ActiveAndEnabled())
            continue;
        Walk(child, toSpace * child.GetTransform().LocalMatrix(), alpha, clipped, clip);
    }
}

glm::vec4 DrawListBuilder::BoundsInClipSpace(const glm::mat4& toSpace, glm::vec2 min,
                                             glm::vec2 max) const {
    const glm::mat4 toClip = clipSpace_ * toSpace;
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2 corner : {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)}) {
        const glm::vec2 p(toClip * glm::vec4(corner, 0.f, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

DrawItem* DrawListBuilder::Add(Graphic& graphic, DrawKind kind, glm::vec2 min, glm::vec2 max) {
    if (clipped_ && !Overlaps(clip_, BoundsInClipSpace(toSpace_, min, max))) return nullptr;
    DrawItem& item = list_->items.emplace_back();
    item.kind = kind;
    item.source = &graphic;
    item.transform = toSpace_;
    item.min = min;
    item.max = max;
    item.color = graphic.Color() * graphic.Tint();
    item.alpha = alpha_;
    item.clipped = clipped_;
    item.clip = clip_;
    return &item;
}

void DrawListBuilder::AddGlyphs(DrawItem& item, const std::vector<PlacedGlyph>& glyphs) {
    item.firstGlyph = static_cast<uint32_t>(list_->glyphs.size());
    item.glyphCount = static_cast<uint32_t>(glyphs.size());
    list_->glyphs.insert(list_->glyphs.end(), glyphs.begin(), glyphs.end());
}

}  // namespace host
