/*
 * Shared base for the UI tests: a fixture that owns an engine with a fixed screen size and builds
 * canvases and rectangles in it, plus vector comparisons with a tolerance. A test usually makes a
 * canvas first, then hangs boxes under its rectangle. The builders return references to objects
 * they do not own.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/epsilon.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"

namespace ui_testing {

// An engine with a 1080x1920 portrait screen, and quick ways to build UI trees in it.
struct UiTest : ::testing::Test {
    host::Engine engine;

    // Runs before the member initialisers of a derived fixture, so canvases created there already
    // find the screen size set.
    UiTest() { host::GetInput(engine).SetScreenSize({1080.f, 1920.f}); }

    host::LayoutRect& Rect(const std::string& name, host::LayoutRect* parent = nullptr) {
        return *host::RectOf(host::CreateUiObject(name, parent));
    }
    // A rectangle of `size`, anchored and pivoted at its parent's bottom left.
    host::LayoutRect& Box(const std::string& name, host::LayoutRect* parent, glm::vec2 size) {
        host::LayoutRect& rect = Rect(name, parent);
        rect.SetPivot({0.f, 0.f});
        // With both anchors at the same corner, the last argument is the full size and the third
        // is the offset from that corner.
        rect.SetPlacement({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, size);
        return rect;
    }
    host::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        host::SceneObject& object = host::CreateUiObject(name);
        auto& canvas = object.Add<host::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }
    // This name hides host::RectOf inside the fixture, so calls to the free function need the
    // namespace.
    static host::LayoutRect& RectOf(host::Component& c) { return *host::RectOf(c.Owner()); }
};

// The comparison is strict and runs per component: a difference equal to eps fails, and so does an
// eps of 0 with equal values.
inline ::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected, float eps = 1e-3f) {
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") vs ("
                                         << expected.x << ", " << expected.y << ")";
}
inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float eps = 1e-3f) {
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace ui_testing
