/*
 * Presses and drags a slider at computed screen positions and checks its value, the anchors of its
 * fill and handle, and the values reported to a listener. The fixture lays the parts out inside
 * the track and hands them to the slider before setting the first value. The slider places the
 * parts by moving their horizontal anchors, as fractions of the track.
 */
#include "host/ui/widgets/slider.h"

#include <gtest/gtest.h>

#include "tests/host/ui/events/pointer_test_support.h"

namespace {

// A slider 500 wide from x = 100, with a fill and a 40-wide handle inside it.
struct SliderTest : ui_testing::PointerTest {
    host::Image& track = Panel("Slider", *canvas, {100, 100}, {500, 40});
    host::Slider& slider = track.Owner().Add<host::Slider>();
    host::LayoutRect& fill = Box("Fill", track, {0, 0}, {0, 0});
    host::LayoutRect& handle = Box("Handle", track, {0, 0}, {40, 0});
    std::vector<float> values;

    SliderTest() {
        // Anchored from bottom to top with no extra size, so the fill is as tall as the track and
        // its width comes from the anchors alone.
        fill.SetPlacement({0, 0}, {0, 1}, {0, 0}, {0, 0});
        handle.SetPivot({0.5f, 0.5f});
        handle.SetPlacement({0, 0}, {0, 1}, {0, 0}, {40, 0});
        handle.Owner().Add<host::Image>();
        slider.fillRect = &fill;
        slider.handleRect = &handle;
        slider.onValueChanged.AddListener(this, [this](float v) { values.push_back(v); });
        slider.SetValueWithoutNotify(0.f);
    }
    // Screen x of a fraction along the track: 0.25 gives 100 + 125 = 225.
    static float X(float fraction) { return 100.f + 500.f * fraction; }
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAndPlaceFillAndHandle) {
    Press({X(0.25f), 120});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.25f);
    // From the first pixel, with no drag threshold, and past the end it stops at the end.
    MoveTo({X(0.25f) + 2.f, 120});
    // 2 pixels of 500 add 0.004.
    EXPECT_FLOAT_EQ(slider.Value(), 0.254f);
    // y = 300 is well above the track, which ends at 140; a drag under way still follows x.
    MoveTo({X(0.75f), 300});
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    MoveTo({X(1.5f), 120});
    Release({X(1.5f), 120});
    EXPECT_FLOAT_EQ(slider.Value(), 1.f);
    // The release at the same spot adds no second 1.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.254f, 0.75f, 1.f}));
}

TEST_F(SliderTest, TheHandleIsDraggedFromWhereItWasTaken) {
    slider.SetValue(0.5f);
    Press({X(0.5f) + 10.f, 120});  // right of the handle's centre
    // The handle spans 330 to 370 and is pressed at 360. The 10 pixel offset is kept, so the value
    // does not jump to 0.52.
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    MoveTo({X(0.6f) + 10.f, 120});
    // The pointer is at 410; less the offset of 10 that is 400, or 0.6 of the track.
    EXPECT_FLOAT_EQ(slider.Value(), 0.6f);
}

TEST_F(SliderTest, RangeWholeNumbersAndDirection) {
    slider.SetRange(0.f, 10.f);
    slider.SetWholeNumbers(true);
    Tap({X(0.33f), 120});
    // 0.33 of the range is 3.3, rounded to 3.
    EXPECT_EQ(slider.Value(), 3.f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.3f);

    slider.direction = host::Slider::Direction::RightToLeft;
    Tap({X(0.2f), 120});
    // Measured from the right, 0.2 becomes 0.8, so the value is 8 and the fill runs from 0.2 to
    // the right end.
    EXPECT_EQ(slider.Value(), 8.f);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.2f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.f);

    slider.SetValue(42.f);
    // Values set from code are clamped to the range too.
    EXPECT_EQ(slider.Value(), 10.f);
    slider.SetInteractable(false);
    Tap({X(0.5f), 120});
    EXPECT_EQ(slider.Value(), 10.f);
}

}  // namespace
