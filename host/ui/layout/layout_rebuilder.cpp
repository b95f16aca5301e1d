/*
 * Finds the rectangle from which a layout change must be redone, queues it once, and rebuilds the
 * queued roots in one pass. MarkForRebuild climbs through the connected groups and hands the
 * topmost rectangle to the current UiSystem's LayoutQueue, whose Run orders the roots by depth and
 * calls RebuildNow. A rebuild walks the subtree four times, gathering widths upwards and setting
 * them downwards, then doing the same for heights. The layoutQueued_ flag on the rectangle keeps a
 * root from entering the queue twice.
 */
#include "host/ui/layout/layout_rebuilder.h"

#include <algorithm>

#include "host/core/component_cast.h"
#include "host/core/scene_object.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_system.h"

namespace host {
namespace {

template <class Interface>
bool HasActive(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (c.ActiveAndEnabled() && ComponentCast<Interface>(c)) return true;
    }
    return false;
}

// Visits the active components of an object that implement `Interface`.
template <class Interface, class Visit>
void ForEachActive(const SceneObject& object, Visit visit) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.ActiveAndEnabled()) continue;
        if (auto* found = ComponentCast<Interface>(c)) visit(*found);
    }
}

// Layout inputs, children before their parents. Below an object with no element and no group
// nothing depends on this pass: rectangles there are roots of their own.
void CalculateInputs(LayoutRect& rect, void (ILayoutElement::*step)()) {
    const SceneObject& object = rect.Owner();
    if (!HasActive<ILayoutElement>(object) && !HasActive<ILayoutGroup>(object)) return;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (LayoutRect* child = RectOf(object.Child(i))) CalculateInputs(*child, step);
    }
    ForEachActive<ILayoutElement>(object, [&](ILayoutElement& e) { (e.*step)(); });
}

// Layout control, parents before their children; on one object the controllers of its own
// rectangle go before the groups that set its children.
void SetLayout(LayoutRect& rect, void (ILayoutController::*step)()) {
    const SceneObject& object = rect.Owner();
    bool any = false;
    for (bool selfControllers : {true, false}) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.ComponentAt(i);
            if (!c.ActiveAndEnabled()) continue;
            ILayoutController* controller = ComponentCast<ILayoutController>(c);
            if (!controller ||
                (ComponentCast<ILayoutSelfController>(c) != nullptr) != selfControllers)
                continue;
            (controller->*step)();
            any = true;
        }
    }
    // Without an active controller nothing here has set the children's rectangles, so the walk
    // ends.
    if (!any) return;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (LayoutRect* child = RectOf(object.Child(i))) SetLayout(*child, step);
    }
}

int Depth(const LayoutRect& rect) {
    int depth = 0;
    for (const SceneObject* o = rect.Owner().Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

}  // namespace

namespace LayoutRebuilder {

void MarkForRebuild(LayoutRect& rect) {
    LayoutRect* root = &rect;
    // The climb needs an unbroken chain of parents with active groups. A label in a row group
    // inside a column group is rebuilt from the column, but a plain parent in between stops the
    // climb below it.
    while (LayoutRect* parent =
               root->Parent() ? ComponentCast<LayoutRect>(*root->Parent()) : nullptr) {
        if (!HasActive<ILayoutGroup>(parent->Owner())) break;
        root = parent;
    }
    // With no group above and no controller of its own, nothing would set this rectangle, so the
    // request is dropped.
    if (root == &rect && !HasActive<ILayoutController>(rect.Owner())) return;
    UiSystem::Current().Layout().Add(*root);
}

void RebuildNow(LayoutRect& root) {
    CalculateInputs(root, &ILayoutElement::OnLayoutInputHorizontal);
    SetLayout(root, &ILayoutController::OnSetLayoutHorizontal);
    // Must follow the horizontal set step: a flexible grid, for one, counts its rows from the
    // width set there.
    CalculateInputs(root, &ILayoutElement::OnLayoutInputVertical);
    SetLayout(root, &ILayoutController::OnSetLayoutVertical);
}

}  // namespace LayoutRebuilder

void LayoutQueue::Add(LayoutRect& root) {
    if (root.layoutQueued_) return;
    root.layoutQueued_ = true;
    queue_.emplace_back(root);
}

void LayoutQueue::Run() {
    // A rebuild may add further roots, which are served in another round of this loop. A root
    // already taken keeps its flag and cannot come back, so two roots that mark each other do not
    // loop forever.
    while (!queue_.empty()) {
        running_.clear();
        for (const Ref<LayoutRect>& ref : queue_) {
            if (LayoutRect* rect = ref.Get())
                running_.push_back({Depth(*rect), running_.size(), ref});
        }
        // Remembers the roots whose flags must be lowered at the end. The queue is emptied before
        // the rebuilds start, so requests made by them collect in it without disturbing the list
        // being walked.
        done_.insert(done_.end(), queue_.begin(), queue_.end());
        queue_.clear();
        std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
            // Outer roots go first, as they may resize what lies inside them. The order number
            // settles ties by time of request, which std::sort alone would not keep.
            return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
        });
        for (const Entry& entry : running_) {
            // Looked up again because an earlier rebuild in this round may have removed or
            // deactivated the object.
            LayoutRect* rect = entry.rect.Get();
            if (rect && rect->Owner().ActiveInHierarchy()) LayoutRebuilder::RebuildNow(*rect);
        }
    }
    // Until here a request for a root already rebuilt was dropped.
    for (const Ref<LayoutRect>& ref : done_) {
        if (LayoutRect* rect = ref.Get()) rect->layoutQueued_ = false;
    }
    done_.clear();
}

}  // namespace host
