/*
 * Checks that a panel takes the screen's width, height or both when the component starts, and
 * again only after the screen's size has changed.
 */
#include "ui/layouts/fit_to_screen_size.h"

#include <gtest/gtest.h>

#include "tests/host/ui/ui_test_support.h"

namespace {

struct FitToScreenSizeTest : ui_testing::UiTest {
    host::LayoutRect& panel = Box("Panel", &Rect("Root"), {100, 100});
};

TEST_F(FitToScreenSizeTest, FollowsTheScreenOnTheAxesAskedForWhenItChanges) {
    struct Case {
        bool horizontal, vertical;
        glm::vec2 size;
    };
    // An axis not asked for keeps the panel's own 100: horizontal alone gives 1080 by 100.
    for (const Case& c : {Case{true, true, {1080, 1920}}, Case{true, false, {1080, 100}},
                          Case{false, true, {100, 1920}}, Case{false, false, {100, 100}}}) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        host::GetInput(engine).SetScreenSize({1080.f, 1920.f});
        panel.SetSize({100.f, 100.f});
        auto& fit = panel.Owner().Add<FitToScreenSize>();
        fit.horizontal = c.horizontal;
        fit.vertical = c.vertical;
        engine.Frame();
        EXPECT_TRUE(ui_testing::Near(panel.Size(), c.size));

        // Only a change of the screen applies again, not every frame.
        panel.SetSize({50.f, 50.f});
        engine.Frame();
        EXPECT_TRUE(ui_testing::Near(panel.Size(), {50, 50}));
        host::GetInput(engine).SetScreenSize({1920.f, 1080.f});  // rotated
        engine.Frame();
        // The turned screen overwrites the 50 only on a followed axis: horizontal alone ends at
        // 1920 by 50.
        EXPECT_TRUE(ui_testing::Near(panel.Size(),
                                     {c.horizontal ? 1920.f : 50.f, c.vertical ? 1080.f : 50.f}));
        // Only the component goes. The panel serves the next case, which adds its own.
        engine.RemoveNow(fit);
    }
}

}  // namespace
