/*
 * Drives an upgrade's buy button through real pointer input and checks it against the upgrade and
 * the money. The fixture puts the button, its price label and the controller on one box, and a
 * frame has to run after a change of money before the button is looked at. The tests cover when
 * the button can be pressed, one purchase per press, and the state at the highest level.
 */
#include "economy/views/upgrade_button_controller.h"

#include <gtest/gtest.h>

#include "host/ui/widgets/button.h"
#include "tests/economy/views/economy_views_test.h"

namespace economy_testing {
namespace {

// An upgrade of price 100, +50 a level, bought at most twice, and its button.
struct UpgradeButtonTest : EconomyViewsTest {
    // Inside the 300 by 200 box placed at (100, 100), and so is the point 50 further along both
    // axes that the taps use.
    static constexpr glm::vec2 kButton{200, 200};

    UpgradeController* upgrade = nullptr;
    host::Button* button = nullptr;
    host::Label* price = nullptr;
    UpgradeButtonController* controller = nullptr;

    UpgradeButtonTest() {
        Build(0.f, [&] {
            upgrade = &AddUpgrade("Blades", 100.f, IncreaseMethod::Value, 50.f);
            upgrade->maxLevel = 2;
            MakeCanvas();
            host::SceneObject& object = Box("Buy", {100, 100}, {300, 200});
            object.Add<host::Image>();
            button = &object.Add<host::Button>();
            price = &LabelIn(object);
            controller = &object.Add<UpgradeButtonController>();
            controller->upgrade = upgrade;
            controller->valueLabel = price;
        });
        Frames();
    }
};

TEST_F(UpgradeButtonTest, InteractableExactlyWhenTheUpgradeCanBeBought) {
    struct Step {
        float money;  // set before the frame
        bool canUpgrade;
    };
    for (const Step& step : {Step{0.f, false}, Step{99.f, false}, Step{100.f, true},
                             Step{250.f, true}, Step{10.f, false}}) {
        // Adds the difference, so each step starts from exactly the listed amount; the last one
        // takes 240 away.
        manager->AddMoney(step.money - money->amount);
        Frames();
        EXPECT_EQ(upgrade->CanUpgrade(), step.canUpgrade) << step.money;
        EXPECT_EQ(button->Interactable(), step.canUpgrade) << step.money;
        EXPECT_EQ(price->Text(), "100");
    }
}

TEST_F(UpgradeButtonTest, APressBuysOnceAndTheLabelFollowsThePrice) {
    manager->AddMoney(1000.f);
    Frames();
    Tap(kButton + glm::vec2(50, 50));
    EXPECT_EQ(upgrade->CurrentLevel(), 1);
    // The first level costs 100 and the second 150, so 1000 goes to 900 and then to 750.
    EXPECT_FLOAT_EQ(money->amount, 900.f);
    EXPECT_EQ(price->Text(), "150");

    // Held down over several frames, it is still one purchase.
    Press(kButton + glm::vec2(50, 50));
    Frames(5);
    Release(kButton + glm::vec2(50, 50));
    EXPECT_EQ(upgrade->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(money->amount, 750.f);

    // At the highest level it shows the price of that level and takes no press.
    Frames();
    EXPECT_EQ(price->Text(), "200");
    EXPECT_FLOAT_EQ(upgrade->GetPriceAtLevel(2), 200.f);
    // The 750 left would cover the 200 shown, so it is the level limit that disables the button
    // here.
    EXPECT_FALSE(button->Interactable());
    Tap(kButton + glm::vec2(50, 50));
    EXPECT_EQ(upgrade->CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(money->amount, 750.f);
}

}  // namespace
}  // namespace economy_testing
