/*
 * Feeds the overlay half a second of steady frames and checks the text and placement of what it
 * would draw, with no graphics context needed.
 */
#include "render/debug_overlay.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"

namespace {

TEST(DebugOverlayTest, ShowsFrameRateFrameTimeDrawCallsAndObjectsAtTheTopLeft) {
    host::Engine engine;
    render::DebugOverlay overlay;
    render::FrameStats stats;
    stats.drawCalls = 14;
    for (int i = 0; i < 30; ++i) overlay.Update(1.0 / 60.0, stats, 151);
    const host::DrawList& list = overlay.List({540, 960});

    ASSERT_EQ(list.items.size(), 2u);  // the panel, then its text
    // y grows upwards, so the panel's lower edge must lie above 672 of 960.
    EXPECT_GT(list.items[0].min.y, 960.f * 0.7f);
    EXPECT_LT(list.items[0].max.x, 540.f * 0.75f);
    const std::string text = list.TextOf(list.items[1]);
    for (const char* part : {"60 fps", "16.67 ms", "14 draw calls", "151 objects"}) {
        EXPECT_NE(text.find(part), std::string::npos) << text;
    }
}

}  // namespace
