#pragma once

#include <ostream>
#include <string>

#include <glm/vec4.hpp>

#include "host/ui/layout/layout_element.h"
#include "host/ui/layout_rect.h"
#include "tests/host/ui/ui_test_support.h"

namespace ui_testing {

// A child's rectangle as layout reads it: x from the parent's left edge, y down from its top
// edge, then width and height.
struct Placed {
    float x, y, width, height;
    bool operator==(const Placed& o) const {
        const auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
        return near(x, o.x) && near(y, o.y) && near(width, o.width) && near(height, o.height);
    }
    friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
        return out << "{x " << p.x << ", y " << p.y << ", " << p.width << " x " << p.height << "}";
    }
};

inline Placed PlacedInParent(const host::LayoutRect& child) {
    const auto& parent = static_cast<const host::LayoutRect&>(*child.Parent());
    const host::LayoutRect::Rect own = child.LocalRect();
    const glm::vec2 at = glm::vec2(child.LocalPosition());
    return {at.x + own.min.x - parent.LocalRect().min.x,
            parent.LocalRect().Max().y - (at.y + own.Max().y), own.size.x, own.size.y};
}

// Layout sizes for a test child: min, preferred and flexible, width then height; -1 for none.
struct Sizes {
    glm::vec2 min{-1.f};
    glm::vec2 preferred{-1.f};
    glm::vec2 flexible{-1.f};
};

inline host::LayoutElement& AddSizes(host::LayoutRect& rect, const Sizes& sizes) {
    auto& element = rect.Owner().Add<host::LayoutElement>();
    element.SetMinWidth(sizes.min.x);
    element.SetMinHeight(sizes.min.y);
    element.SetPreferredWidth(sizes.preferred.x);
    element.SetPreferredHeight(sizes.preferred.y);
    element.SetFlexibleWidth(sizes.flexible.x);
    element.SetFlexibleHeight(sizes.flexible.y);
    return element;
}

}  // namespace ui_testing
