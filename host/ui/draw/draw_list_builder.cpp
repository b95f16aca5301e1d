/*
 * Turns a canvas's graphics into draw items. Build first fixes the matrices and the alpha from
 * above the canvas, then works out one alpha per fade group and one box per clip rectangle, and
 * only then walks the graphics in order. For each visible one it puts pose, alpha and clip box
 * into members and hands itself to the graphic's AddTo, from where Add and AddGlyphs write to the
 * list. Those two depend on that per-graphic state and on list_, which is set only while Build
 * runs.
 */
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
    // A nested canvas goes from its local plane to the world, into its root's local plane and then
    // into the root's space. The recursive call is made on a root canvas, so it goes no deeper.
    // With no root among the ancestors, the canvas is treated like a root below.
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

// Boxes are (min x, min y, max x, max y).
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Strict comparisons: boxes that only share an edge, such as x 0 to 10 and 10 to 20, do not
// overlap.
bool Overlaps(glm::vec4 a, glm::vec4 b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

// Starts at the parent, so a fade group on the canvas's own object is not counted here.
float AlphaAbove(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return parent ? FadeGroup::EffectiveAlpha(*parent) : 1.f;
}

}  // namespace

void DrawListBuilder::Build(Canvas& canvas, DrawList& list) {
    list.Clear();
    list_ = &list;
    const bool world = canvas.GetRenderMode() == Canvas::RenderMode::WorldSpace;
    const glm::mat4 canvasToSpace = CanvasToSpace(canvas);
    list.worldSpace = world;
    list.sortingOrder = canvas.SortingOrder();
    list.canvasToWorld = world ? canvasToSpace : glm::mat4(1.f);
    // Clip boxes are axis-aligned, so for a world-space canvas they are kept in its own plane,
    // where they still fit when the canvas is turned in the world.
    clipSpace_ = world ? glm::inverse(canvasToSpace) : glm::mat4(1.f);
    worldIsSpace_ = canvas.IsRootCanvas() && (world || !canvas.Owner().Parent());
    spaceFromWorld_ =
        worldIsSpace_ ? glm::mat4(1.f) : canvasToSpace * canvas.GetTransform().WorldToLocal();
    alphaAbove_ = AlphaAbove(canvas.Owner());

    const std::vector<Graphic*>& graphics = canvas.Graphics();
    // Both need the members set above: the group alphas start from alphaAbove_, the clip boxes go
    // through ToSpace and clipSpace_.
    FindGroupAlphas(canvas);
    FindClipBoxes(canvas);
    for (Graphic* graphic : graphics) {
        const int group = graphic->FadeGroupIndex();
        // A negative index means that no group of this canvas lies over the graphic.
        alpha_ = group < 0 ? alphaAbove_ : groupAlphas_[static_cast<size_t>(group)];
        // Below an invisible group nothing is seen.
        if (!(alpha_ > 0.f)) continue;
        const int clip = graphic->ClipIndex();
        clip_ = clip < 0 ? ClipBox{} : clipBoxes_[static_cast<size_t>(clip)];
        toSpace_ = ToSpace(graphic->GetTransform());
        graphic->AddTo(*this);
    }
    list_ = nullptr;
}

void DrawListBuilder::FindGroupAlphas(const Canvas& canvas) {
    // Parents first, multiplied down the tree.
    groupAlphas_.clear();
    // `outer` is an index into this same list, so an outer group must come before its inner ones.
    // Alphas of 0.5 inside 0.5 give 0.25, or 0.5 when the inner group ignores its parents.
    for (const auto& [group, outer] : canvas.FadeGroups()) {
        const float above = outer < 0 ? alphaAbove_ : groupAlphas_[static_cast<size_t>(outer)];
        groupAlphas_.push_back(group->IgnoreParentGroups() ? group->Alpha()
                                                           : above * group->Alpha());
    }
}

void DrawListBuilder::FindClipBoxes(const Canvas& canvas) {
    // Parents first; nested boxes meet. One on an object without a rectangle clips nothing.
    clipBoxes_.clear();
    for (const auto& [clipRect, outer] : canvas.ClipRects()) {
        ClipBox box = outer < 0 ? ClipBox{} : clipBoxes_[static_cast<size_t>(outer)];
        if (const LayoutRect* rect = RectOf(clipRect->Owner())) {
            const glm::vec4 own =
                BoundsInClipSpace(ToSpace(*rect), rect->LocalRect().min, rect->LocalRect().Max());
            // The first rectangle replaces the default bounds instead of meeting them, as those
            // are all zero and would leave nothing.
            box.bounds = box.clipped ? Intersect(box.bounds, own) : own;
            box.clipped = true;
        }
        clipBoxes_.push_back(box);
    }
}

glm::mat4 DrawListBuilder::ToSpace(const Transform& transform) const {
    return worldIsSpace_ ? transform.LocalToWorld() : spaceFromWorld_ * transform.LocalToWorld();
}

// The upright box around all four transformed corners. For a turned rectangle it is larger than
// the rectangle: a 2 by 2 square turned 45 degrees about its centre reaches about 1.41 each way.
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
    if (clip_.clipped && !Overlaps(clip_.bounds, BoundsInClipSpace(toSpace_, min, max)))
        return nullptr;
    DrawItem& item = list_->items.emplace_back();
    item.kind = kind;
    item.source = &graphic;
    item.transform = toSpace_;
    item.min = min;
    item.max = max;
    item.color = graphic.Color() * graphic.Tint();
    item.alpha = alpha_;
    item.clipped = clip_.clipped;
    // Means something only when `clipped` is set; otherwise it is the zero default.
    item.clip = clip_.bounds;
    return &item;
}

void DrawListBuilder::AddGlyphs(DrawItem& item, const std::vector<PlacedGlyph>& glyphs) {
    // Taken before the insert: with 10 glyphs in the list and 5 new ones, the item gets first 10
    // and count 5. A second call for the same item would replace its range, not extend it.
    item.firstGlyph = static_cast<uint32_t>(list_->glyphs.size());
    item.glyphCount = static_cast<uint32_t>(glyphs.size());
    list_->glyphs.insert(list_->glyphs.end(), glyphs.begin(), glyphs.end());
}

}  // namespace host
