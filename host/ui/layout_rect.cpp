#include "host/ui/layout_rect.h"

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/platform/input.h"

namespace host {

HOST_DEFINE_TYPE(LayoutRect, "LayoutRect", [](auto& t) {
    t.Field("anchorMin", &LayoutRect::anchorMin_);
    t.Field("anchorMax", &LayoutRect::anchorMax_);
    t.Field("pivot", &LayoutRect::pivot_);
    t.Field("anchoredPosition", &LayoutRect::anchoredPosition_);
    t.Field("sizeDelta", &LayoutRect::sizeDelta_);
})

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

LayoutRect::Rect LayoutRect::ParentRect() const {
    if (const auto* parent = dynamic_cast<const LayoutRect*>(Parent())) return parent->LocalRect();
    Engine* engine = Engine::CurrentOrNull();
    const glm::vec2 screen = engine ? engine->GetInput().ScreenSize() : glm::vec2(0.f);
    return Rect{glm::vec2(0.f), screen};
}

LayoutRect::Rect LayoutRect::LocalRect() const {
    const Rect parent = ParentRect();
    const glm::vec2 size = parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_ * size, size};
}

void LayoutRect::SetSize(glm::vec2 size) {
    const Rect parent = ParentRect();
    SetSizeDelta(size - parent.size * (anchorMax_ - anchorMin_));
}

void LayoutRect::Place() {
    if (placing_) return;
    placing_ = true;
    const Rect parent = ParentRect();
    // The anchors' reference point, moved to where the pivot sits between them.
    const glm::vec2 anchorMin = parent.min + parent.size * anchorMin_;
    const glm::vec2 anchorMax = parent.min + parent.size * anchorMax_;
    const glm::vec2 pivotInParent =
        anchorMin + (anchorMax - anchorMin) * pivot_ + anchoredPosition_;
    const glm::vec3 local = LocalPosition();
    SetLocalPosition({pivotInParent.x, pivotInParent.y, local.z});
    placing_ = false;
    for (size_t i = 0; i < Owner().ComponentCount(); ++i) Owner().ComponentAt(i).OnSizeChanged();
}

}  // namespace host
