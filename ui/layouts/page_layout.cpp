/*
 * Stretches a page over its parent and keeps its layout current. Enabling, property setters and
 * the change hooks all go through SetDirty, which calls the virtual UpdateLayout, so a derived
 * page's own layout is refreshed by the same events.
 */
#include "ui/layouts/page_layout.h"

#include <glm/vec3.hpp>

#include "host/core/fields.h"
#include "host/ui/layout/layout_rebuilder.h"

HOST_DEFINE_TYPE(PageLayout, "PageLayout", [](auto& t) {
    t.Field("m_Title", &PageLayout::m_Title);
    t.Field("m_TitleText", &PageLayout::m_TitleText);
})

host::LayoutRect& PageLayout::Rect() const {
    // The cast is unchecked: a page must sit on an object whose transform is a LayoutRect.
    return static_cast<host::LayoutRect&>(GetTransform());
}

bool PageLayout::IsLandscape() const {
    const glm::vec2 size = Rect().Size();
    return size.x >= size.y;
}

void PageLayout::OnCreate() {
    Component::OnCreate();
    FindObjects();
}

void PageLayout::OnEnable() {
    Component::OnEnable();
    SetDirty();
}

void PageLayout::OnDisable() {
    m_Tracker.Clear();
    host::LayoutRebuilder::MarkForRebuild(Rect());
    Component::OnDisable();
}

void PageLayout::SetDirty() {
    if (!ActiveAndEnabled()) return;
    host::LayoutRebuilder::MarkForRebuild(Rect());
    UpdateLayout();
}

void PageLayout::UpdateLayout() {
    host::LayoutRect& rect = Rect();
    rect.SetPivot({0.f, 1.f});
    rect.SetLocalScale(glm::vec3(1.f));
    // Corner-to-corner anchors with no extra size give the parent's size; the position is passed
    // through unchanged.
    rect.SetPlacement({0.f, 0.f}, {1.f, 1.f}, rect.AnchoredPosition(), {0.f, 0.f});
}

void PageLayout::OnSetLayoutHorizontal() {
    m_Tracker.Clear();
    m_Tracker.Add(Rect(), host::DrivenProperties::All);
}
