/*
 * Puts a scroll view between an object and its children at creation, then re-raises the view's
 * position changes as its own event.
 */
#include "ui/scroll/wrap_in_scroll_view.h"

#include <vector>

#include "host/core/fields.h"
#include "host/core/transform.h"

HOST_DEFINE_TYPE(WrapInScrollView, "WrapInScrollView", [](auto& t) {
    t.Field("scrollViewTemplate", &WrapInScrollView::scrollViewTemplate);
})

void WrapInScrollView::OnCreate() {
    Component::OnCreate();
    host::Transform& own = GetTransform();
    std::vector<host::Transform*> children;
    // The list is taken before the copy joins the same parent, so the copy is not moved into its
    // own content; reparenting also cannot upset the index loop.
    for (size_t i = 0; i < own.ChildCount(); ++i) children.push_back(&own.Child(i));

    host::ScrollView* view = host::Instantiate(scrollViewTemplate, &own);
    if (!view) return;
    scrollView_ = view;
    host::Transform* content = view->GetTransform().Find("Viewport/Content");
    if (content) {
        for (host::Transform* child : children) child->SetParent(content, true);
    }
    view->onValueChanged.AddListener(this, &WrapInScrollView::ScrollView_OnValueChanged);
}

void WrapInScrollView::ScrollView_OnValueChanged(glm::vec2 position) {
    if (OnScroll.HasHandlers()) OnScroll.Raise(this, ScrollEventArgs(position));
}
