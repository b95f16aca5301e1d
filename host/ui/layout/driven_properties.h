#pragma once

#include <cstdint>
#include <vector>

#include "host/core/ref.h"

namespace host {

class LayoutRect;

// The properties of a layout rectangle that a layout component may take over.
enum class DrivenProperties : uint32_t {
    None = 0,
    AnchoredPositionX = 1u << 0,
    AnchoredPositionY = 1u << 1,
    AnchoredPositionZ = 1u << 2,
    Rotation = 1u << 3,
    ScaleX = 1u << 4,
    ScaleY = 1u << 5,
    ScaleZ = 1u << 6,
    AnchorMinX = 1u << 7,
    AnchorMinY = 1u << 8,
    AnchorMaxX = 1u << 9,
    AnchorMaxY = 1u << 10,
    SizeDeltaX = 1u << 11,
    SizeDeltaY = 1u << 12,
    PivotX = 1u << 13,
    PivotY = 1u << 14,

    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    AnchoredPosition3D = AnchoredPosition | AnchoredPositionZ,
    Scale = ScaleX | ScaleY | ScaleZ,
    AnchorMin = AnchorMinX | AnchorMinY,
    AnchorMax = AnchorMaxX | AnchorMaxY,
    Anchors = AnchorMin | AnchorMax,
    SizeDelta = SizeDeltaX | SizeDeltaY,
    Pivot = PivotX | PivotY,
    All = (1u << 15) - 1,
};
inline constexpr int kDrivenPropertyCount = 15;

constexpr DrivenProperties operator|(DrivenProperties a, DrivenProperties b) {
    return static_cast<DrivenProperties>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DrivenProperties operator&(DrivenProperties a, DrivenProperties b) {
    return static_cast<DrivenProperties>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool Any(DrivenProperties p) {
    return p != DrivenProperties::None;
}

// Records which properties of which rectangles a layout component drives, so that the
// rectangles can tell (the debug dump shows it) and so that the component can let go of all
// of them at once. A layout component clears and refills its tracker on every pass; neither
// allocates once the list has grown to the component's size.
class DrivenPropertiesTracker {
  public:
    DrivenPropertiesTracker() = default;
    DrivenPropertiesTracker(const DrivenPropertiesTracker&) = delete;
    DrivenPropertiesTracker& operator=(const DrivenPropertiesTracker&) = delete;
    ~DrivenPropertiesTracker() { Clear(); }

    void Add(LayoutRect& rect, DrivenProperties properties);
    // Releases every property recorded so far.
    void Clear();
    bool Empty() const { return entries_.empty(); }

  private:
    struct Entry {
        Ref<LayoutRect> rect;
        DrivenProperties properties;
    };
    std::vector<Entry> entries_;
};

}  // namespace host
