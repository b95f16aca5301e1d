#pragma once

namespace host {

class LayoutRect;

// The sizes the layout pass works with, as the layout elements on a rectangle's object report
// them: per axis (kHorizontal, kVertical), the value of the element with the highest priority
// among those with an opinion (a value of 0 or more); among equal priorities, the largest.
// With no opinion at all: min 0, preferred 0 (never below min), flexible 0. Any component may
// ask, in or out of the layout pass; groups must have had their input steps for the answer to
// be current.
namespace LayoutUtility {
float GetMinSize(const LayoutRect& rect, int axis);
float GetPreferredSize(const LayoutRect& rect, int axis);
float GetFlexibleSize(const LayoutRect& rect, int axis);

inline float GetMinWidth(const LayoutRect& rect) {
    return GetMinSize(rect, 0);
}
inline float GetMinHeight(const LayoutRect& rect) {
    return GetMinSize(rect, 1);
}
inline float GetPreferredWidth(const LayoutRect& rect) {
    return GetPreferredSize(rect, 0);
}
inline float GetPreferredHeight(const LayoutRect& rect) {
    return GetPreferredSize(rect, 1);
}
inline float GetFlexibleWidth(const LayoutRect& rect) {
    return GetFlexibleSize(rect, 0);
}
inline float GetFlexibleHeight(const LayoutRect& rect) {
    return GetFlexibleSize(rect, 1);
}
}  // namespace LayoutUtility

}  // namespace host
