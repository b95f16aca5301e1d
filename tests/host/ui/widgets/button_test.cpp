#include "host/ui/widgets/button.h"

#include <gtest/gtest.h>

#include "host/core/time.h"
#include "host/ui/fade_group.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

struct ButtonTest : ui_testing::PointerTest {
    host::Image& image = Panel("Buy", *canvas, {100, 100}, {200, 100});
    host::Button& button = image.Owner().Add<host::Button>();
    int clicks = 0;

    ButtonTest() {
        button.onClick.AddListener(this, [this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClicksOnlyWhileInteractable) {
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);

    // A fade group above that is not interactable turns it off as well.
    auto& group = canvas->Owner().Add<host::FadeGroup>();
    group.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentState(), host::Control::State::Disabled);
    group.SetInteractable(true);

    button.SetEnabled(false);  // a disabled component takes no events at all
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFollowsTheStateAndFadesOnUnscaledTime) {
    button.fadeDuration = 0.1f;
    host::Time::SetTimeScale(0.f);  // a paused game does not freeze the UI
    const auto drawn = [&] { return image.DrawnColor(); };
    EXPECT_EQ(drawn(), button.normalColor);

    Press({150, 150});
    EXPECT_EQ(button.CurrentState(), host::Control::State::Pressed);
    for (int i = 0; i < 3; ++i) Frame();  // 50 of the 100 ms
    EXPECT_GT(drawn().x, button.pressedColor.x + 0.01f);
    EXPECT_LT(drawn().x, button.normalColor.x - 0.01f);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(drawn(), button.pressedColor);

    // Released over it, a mouse still hovers it; moved away, it is back to normal.
    Release({150, 150});
    EXPECT_EQ(button.CurrentState(), host::Control::State::Highlighted);
    MoveTo({600, 600});
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(drawn(), button.normalColor);

    // The image's own colour is kept: the tint multiplies it.
    image.SetColor({0.5f, 1.f, 1.f, 1.f});
    button.SetInteractable(false);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(drawn(), image.Color() * button.disabledColor);
}

}  // namespace
