#include "ui/buttons/button_action.h"

#include <gtest/gtest.h>

#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

class CountingAction : public ButtonAction {
    HOST_TYPE_INLINE(CountingAction, ButtonAction, "CountingAction", host::NoFields)
  public:
    int executed = 0;
    void Execute() override {
        ButtonAction::Execute();
        ++executed;
    }
};

struct ButtonActionTest : ui_testing::PointerTest {
    host::Image& image = Panel("Buy", *canvas, {100, 100}, {200, 100});
    host::Button& button = image.Owner().Add<host::Button>();
    // No button authored: it takes the one beside it.
    CountingAction& action = image.Owner().Add<CountingAction>();
};

TEST_F(ButtonActionTest, EachClickExecutesOnceWhileEnabled) {
    ASSERT_EQ(action.button.Get(), &button);
    Tap({150, 150});
    EXPECT_EQ(action.executed, 1);

    // Enabled again, it still listens once.
    action.SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(action.executed, 1);
    action.SetEnabled(true);
    Tap({150, 150});
    EXPECT_EQ(action.executed, 2);

    // A press that ends beside the button is no click.
    Press({150, 150});
    Release({600, 600});
    EXPECT_EQ(action.executed, 2);
}

TEST_F(ButtonActionTest, AnActionWithoutAButtonListensToNothing) {
    host::Image& bare = Panel("Bare", *canvas, {400, 100}, {200, 100});
    auto& lone = bare.Owner().Add<CountingAction>();
    EXPECT_FALSE(lone.button);
    Tap({450, 150});
    Tap({150, 150});
    EXPECT_EQ(lone.executed, 0);
    EXPECT_EQ(action.executed, 1);
}

TEST_F(ButtonActionTest, AnActionStopsListeningToTheButtonItWasGivenFirst) {
    host::Image& other = Panel("Other", *canvas, {400, 100}, {200, 100});
    auto& otherButton = other.Owner().Add<host::Button>();
    action.button = &otherButton;  // replaced while enabled: the old one is let go on disable
    action.SetEnabled(false);
    action.SetEnabled(true);
    Tap({150, 150});
    EXPECT_EQ(action.executed, 0);
    Tap({450, 150});
    EXPECT_EQ(action.executed, 1);
}

}  // namespace
