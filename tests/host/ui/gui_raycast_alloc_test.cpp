/*
 * Checks that repeated GUI hit tests allocate no memory once a first test has grown the hit list.
 */
#include <gtest/gtest.h>

#include <string>

#include "bench/alloc_counter.h"
#include "host/ui/gui_raycast.h"
#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

struct GuiRaycastAllocTest : ui_testing::PointerTest {};

TEST_F(GuiRaycastAllocTest, TestsAfterTheFirstAllocateNothing) {
    // Twelve overlapping buttons: more hits than the list first holds.
    for (int i = 0; i < 12; ++i) {
        Panel("Button " + std::to_string(i), *canvas, {0, 0}, {200, 200})
            .Owner()
            .Add<host::Button>();
    }
    MoveTo({600, 900});  // off the buttons
    // Reaches all twelve buttons and so grows the list to its full size. It has to run before the
    // counting starts.
    EXPECT_TRUE(host::GuiRaycast::PointOverGui(glm::vec3(100, 100, 0)));

    bench::AllocationScope scope;
    int over = 0;
    for (int i = 0; i < 100; ++i) {
        over += host::GuiRaycast::PointOverGui(glm::vec3(100, 100, 0)) ? 1 : 0;
        over += host::GuiRaycast::PointOverGui(glm::vec3(600, 900, 0)) ? 1 : 0;
        over += host::GuiRaycast::PointerOverGui() ? 1 : 0;
    }
    EXPECT_EQ(scope.Count(), 0u);
    // Of the three questions in a round, just the first is over a button: 100 rounds give 100.
    EXPECT_EQ(over, 100);
}

}  // namespace
