/*
 * Provides what groups share for placing their children. The horizontal input step gathers the
 * children that take part and releases the previous marks; derived groups then store their sizes
 * for the getters to report, and place children through SetChildAlongAxis, which records the
 * driven properties before it moves anything. Axis 0 is horizontal and axis 1 vertical, with
 * positions measured from the left and top edges. The lifecycle callbacks do no layout themselves
 * but ask for a pass.
 */
#include "host/ui/layout/layout_group.h"

#include "host/core/component_cast.h"
#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout_rect.h"

namespace host {

HOST_DEFINE_TYPE(LayoutGroup, "LayoutGroup", [](auto& t) {
    t.Field("padding", &LayoutGroup::m_Padding);
    t.Field("childAlignment", &LayoutGroup::m_ChildAlignment);
})

void FieldCodec<Padding>::Read(const Json& json, Padding& value, LoadContext&) {
    if (json.is_number()) {
        const int all = ReadNumber<int>(json);
        value = Padding{all, all, all, all};
        return;
    }
    const auto edge = [&](const char* name) {
        return json.contains(name) ? ReadNumber<int>(json.at(name)) : 0;
    };
    if (!json.is_object()) json.at("left");  // raises the type error
    // The value is replaced only after the four edges have been read, so an error on the way
    // leaves it as it was.
    value = Padding{edge("left"), edge("right"), edge("top"), edge("bottom")};
}

Json FieldCodec<Padding>::Write(const Padding& value) {
    return Json{
        {"left", value.left}, {"right", value.right}, {"top", value.top}, {"bottom", value.bottom}};
}

LayoutRect& LayoutGroup::OwnRect() const {
    // There is no null check, so the object must have a layout rectangle. The layout pass walks
    // from rectangle to rectangle, so this holds for groups it reaches.
    return *RectOf(Owner());
}

// One active component that says so is enough to take the object out of the group; a disabled one
// has no say.
static bool IgnoresLayout(const SceneObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (!c.ActiveAndEnabled()) continue;
        const auto* ignorer = ComponentCast<ILayoutIgnorer>(c);
        if (ignorer && ignorer->IgnoreLayout()) return true;
    }
    return false;
}

void LayoutGroup::OnLayoutInputHorizontal() {
    rectChildren_.clear();
    const SceneObject& object = Owner();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        LayoutRect* rect = RectOf(child);
        if (rect && !IgnoresLayout(child)) rectChildren_.push_back(rect);
    }
    // Marks from the previous pass go before the set steps add new ones, so a child that has left
    // the group is released as well.
    m_Tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    totalMinSize_[axis] = totalMin;
    totalPreferredSize_[axis] = totalPreferred;
    totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int index = static_cast<int>(m_ChildAlignment);
    // Relies on ChildAlignment being three rows of three. LowerCenter is 7: 7 % 3 = 1 gives 0.5
    // across, and 7 / 3 = 2 gives 1 down.
    const int step = axis == 0 ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(m_Padding.AlongAxis(axis));
    // A group 400 wide with padding 10 left and 20 right and content of 300 has 400 - 330 = 70 to
    // spare, so centred content starts at 10 + 35 = 45. Content that is too large makes the
    // surplus negative: centred or trailing content then starts before the leading padding, while
    // leading content stays at it.
    const float surplusSpace = OwnRect().Size()[axis] - requiredSpace;
    const int leading = axis == 0 ? m_Padding.left : m_Padding.top;
    return static_cast<float>(leading) + surplusSpace * GetAlignmentOnAxis(axis);
}

namespace {
DrivenProperties DrivenAlong(int axis, bool size) {
    DrivenProperties driven = axis == 0
                                  ? DrivenProperties::AnchoredPositionX |
                                        DrivenProperties::AnchorMinX | DrivenProperties::AnchorMaxX
                                  : DrivenProperties::AnchoredPositionY |
                                        DrivenProperties::AnchorMinY | DrivenProperties::AnchorMaxY;
    if (size)
        driven = driven | (axis == 0 ? DrivenProperties::SizeDeltaX : DrivenProperties::SizeDeltaY);
    return driven;
}
RectEdge LeadingEdge(int axis) {
    return axis == 0 ? RectEdge::Left : RectEdge::Top;
}
}  // namespace

// Passes the child's current size back in and leaves the size unmarked, since the group drives
// only the position and anchors here.
void LayoutGroup::SetChildAlongAxis(LayoutRect& child, int axis, float pos) {
    m_Tracker.Add(child, DrivenAlong(axis, false));
    child.SetInsetAndSizeFromParentEdge(LeadingEdge(axis), pos, child.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(LayoutRect& child, int axis, float pos, float size) {
    m_Tracker.Add(child, DrivenAlong(axis, true));
    child.SetInsetAndSizeFromParentEdge(LeadingEdge(axis), pos, size);
}

void LayoutGroup::SetDirty() {
    if (!ActiveAndEnabled()) return;
    if (LayoutRect* rect = RectOf(Owner())) LayoutRebuilder::MarkForRebuild(*rect);
}

// Looks at the direct parent only. A disabled group there does not count, as it would not set this
// group's size.
bool LayoutGroup::IsRootLayoutGroup() const {
    const SceneObject* parent = Owner().Parent();
    if (!parent) return true;
    for (size_t i = 0; i < parent->ComponentCount(); ++i) {
        const Component& c = parent->ComponentAt(i);
        if (c.ActiveAndEnabled() && ComponentCast<ILayoutGroup>(c)) return false;
    }
    return true;
}

void LayoutGroup::OnEnable() {
    Component::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // The children keep where they were put, free to be moved again.
    m_Tracker.Clear();
    // Requested directly, since the active check in SetDirty could drop it during disabling.
    if (LayoutRect* rect = RectOf(Owner())) LayoutRebuilder::MarkForRebuild(*rect);
    Component::OnDisable();
}

void LayoutGroup::OnValidate() {
    Component::OnValidate();
    SetDirty();
}

void LayoutGroup::OnSizeChanged() {
    Component::OnSizeChanged();
    // A group above sets this size in its own pass, which lays this group out too.
    if (IsRootLayoutGroup()) SetDirty();
}

void LayoutGroup::OnChildrenChanged() {
    Component::OnChildrenChanged();
    SetDirty();
}

void LayoutGroup::OnAnimationApplied() {
    Component::OnAnimationApplied();
    SetDirty();
}

}  // namespace host
