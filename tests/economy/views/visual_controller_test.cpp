/*
 * Checks that objects are shown only while a level lies within a controller's limits, both ends
 * included. One controller type follows the level of an upgrade, the other the player's level when
 * the level up event is raised. The fixture makes controllers with two real objects and reads back
 * whether they are active, so the tests only change levels and compare. The last test covers how
 * the limits themselves are corrected.
 */
#include "economy/views/visual_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/core/scene_object.h"
#include "tests/economy/views/economy_views_test.h"

namespace economy_testing {
namespace {

using IdleFramework::VisualLevelController;
using IdleFramework::VisualUpgradeController;

struct VisualControllerTest : EconomyViewsTest {
    // Two objects shown and hidden together, one empty entry between them.
    template <class C>
    C& MakeController(int minLevel, int maxLevel) {
        auto& controller = Add<C>("Visual");
        controller.minLevel = minLevel;
        controller.maxLevel = maxLevel;
        for (const char* name : {"Sword", "Shield"}) {
            controller.sceneObjects.emplace_back(
                &engine->CreateObject(name, &controller.GetTransform()));
            // The null entry goes in after the first object only, giving Sword, null, Shield. The
            // controller has to step over it, while front() and back() stay real objects.
            if (controller.sceneObjects.size() == 1) controller.sceneObjects.emplace_back(nullptr);
        }
        return controller;
    }
    // Reads the two ends of the list and never the null in the middle. If the ends disagree the
    // test fails, and the first one's state is returned.
    template <class C>
    static bool Shown(const C& controller) {
        const bool first = controller.sceneObjects.front()->ActiveSelf();
        EXPECT_EQ(controller.sceneObjects.back()->ActiveSelf(), first);
        return first;
    }
};

TEST_F(VisualControllerTest, AnUpgradesLevelInsideTheLimitsShowsTheObjects) {
    UpgradeController* upgrade = nullptr;
    VisualUpgradeController* bounded = nullptr;
    VisualUpgradeController* open = nullptr;
    Build(0.f, [&] {
        upgrade = &AddUpgrade("Blades", 0.f);  // free: each Upgrade() buys a level
        bounded = &MakeController<VisualUpgradeController>(2, 4);
        // A maximum of -1 means no upper limit, so these objects stay shown from level 2 on.
        open = &MakeController<VisualUpgradeController>(2, -1);
        bounded->upgrade = upgrade;
        open->upgrade = upgrade;
    });
    Frames();
    const std::vector<bool> boundedShown{false, false, true, true, true, false, false};
    const std::vector<bool> openShown{false, false, true, true, true, true, true};
    for (int level = 0; level <= 6; ++level) {
        ASSERT_EQ(upgrade->CurrentLevel(), level);
        EXPECT_EQ(Shown(*bounded), boundedShown[static_cast<size_t>(level)]) << level;
        EXPECT_EQ(Shown(*open), openShown[static_cast<size_t>(level)]) << level;
        // Bought after the checks, so the next round sees the new level with no frame in between:
        // the controllers must react to the purchase itself.
        upgrade->Upgrade();
    }

    // Moved to another upgrade, it follows that one's purchases only.
    auto& other = Add<UpgradeController>("Other");
    other.basePrice = 0.f;
    Frames();
    bounded->SetUpgrade(&other);
    upgrade->Upgrade();
    EXPECT_FALSE(Shown(*bounded));
    // Three purchases bring `other` to level 3, inside 2 to 4, while the first upgrade is already
    // past 4. The objects can therefore show only if the controller follows `other`.
    for (int i = 0; i < 3; ++i) other.Upgrade();
    EXPECT_TRUE(Shown(*bounded));
}

TEST_F(VisualControllerTest, ThePlayersLevelIsReadWhenTheLevelUpIsRaised) {
    VisualLevelController* controller = nullptr;
    VisualLevelController* fromZero = nullptr;
    Build(0.f, [&] {
        controller = &MakeController<VisualLevelController>(2, 4);
        fromZero = &MakeController<VisualLevelController>(0, -1);
    });
    Frames();
    // Not loaded: level -1 hides even a controller from level 0.
    ASSERT_EQ(manager->CurrentLevel(), -1);
    EXPECT_FALSE(Shown(*controller));
    EXPECT_FALSE(Shown(*fromZero));

    // One level below the limits, both limits themselves, and one level above.
    for (int level : {1, 2, 4, 5}) {
        manager->level = level;
        manager->onLevelUp.Invoke();
        EXPECT_EQ(Shown(*controller), level >= 2 && level <= 4) << level;
        EXPECT_TRUE(Shown(*fromZero));
    }
}

TEST_F(VisualControllerTest, ValidationKeepsTheLimitsInOrder) {
    struct Case {
        int min, max, validMin, validMax;
    };
    Build(0.f);
    auto& controller = Add<VisualLevelController>("Visual");
    // A negative minimum becomes 0, a maximum of -1 is kept as no limit, and a maximum below the
    // minimum is raised to it, so 3 and 1 become 3 and 3.
    for (const Case& c : {Case{-3, -1, 0, -1}, Case{3, 1, 3, 3}, Case{-2, 5, 0, 5}}) {
        controller.minLevel = c.min;
        controller.maxLevel = c.max;
        controller.OnValidate();
        EXPECT_EQ(controller.minLevel, c.validMin);
        EXPECT_EQ(controller.maxLevel, c.validMax);
    }
}

}  // namespace
}  // namespace economy_testing
