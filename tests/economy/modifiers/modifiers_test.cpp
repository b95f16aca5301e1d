/*
 * Checks the three kinds of modifier, whose values come from the player's level, from an upgrade's
 * level or from a fixed number, and how Apply works them into an input. Values are computed by
 * table from one modifier that is reconfigured row by row. The later tests follow a change along
 * the chain of announcements, from an upgrade to its modifiers and on to what listens to them.
 * These announcements run synchronously, so results are read right after the call that caused
 * them.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "economy/modifiers/level_modifier_controller.h"
#include "economy/modifiers/static_modifier_controller.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/products/product_controller.h"
#include "tests/economy/economy_test.h"

using namespace IdleFramework;
using economy_testing::EconomyTest;
using economy_testing::Raises;

namespace {
// Used as a limit that cuts nothing off, where a row is not about the limits.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace

// Value adds the increase once per level, so 10 + 5 * 5 = 35, which a maximum of 20 cuts to 20; a
// maximum of -1 means none. Percent multiplies by the increase once per level, so 10 doubled five
// times is 320. An unknown method gives 0.
TEST_F(EconomyTest, LevelModifierFollowsThePlayersLevel) {
    struct Row {
        float base;
        IncreaseMethod method;
        float increase, max;
        int level;
        float expected;
    };
    const Row rows[] = {
        {10, IncreaseMethod::Value, 5, -1, 0, 10},
        {10, IncreaseMethod::Value, 5, -1, 5, 35},
        {10, IncreaseMethod::Value, 5, 20, 5, 20},
        {10, IncreaseMethod::Percent, 2, -1, 5, 320},
        {10, IncreaseMethod::Percent, 1.1f, -1, 2, 12.1f},
        {10, IncreaseMethod::Value, 5, -1, -1, 5},  // not loaded yet
        {10, static_cast<IncreaseMethod>(7), 5, -1, 3, 0},
    };
    LevelModifierController* modifier = nullptr;
    Build(0, [&] { modifier = &Add<LevelModifierController>("Level"); });
    for (const Row& row : rows) {
        modifier->increaseMethod = row.method;
        modifier->SetBaseModifier(row.base);
        modifier->SetModifierIncrease(row.increase);
        modifier->SetMaxModifier(row.max);
        manager->level = row.level;
        manager->Validate();  // the announcement reaches the modifier
        EXPECT_FLOAT_EQ(modifier->CurrentModifier(), row.expected)
            << row.base << " " << row.increase << " at level " << row.level;
    }
    // The last row left the modifier at 0, so multiplying gives 0 and adding gives the input back.
    // The type is read at each Apply, so changing it needs no Validate.
    EXPECT_FLOAT_EQ(modifier->Apply(2), 0);
    modifier->type = ModifierType::Add;
    EXPECT_FLOAT_EQ(modifier->Apply(2), 2);
}

// A positive percent increase is the factor itself: 100 * 1.2 * 1.2 = 144, or 130 under that
// maximum. A negative one is taken off 1, so -0.2 means a factor of 0.8 and 3 becomes 2.4, then
// 1.92. By value, 1.5 loses 0.1 per level and stops at the minimum of 0.5 from level 10 on. An
// unknown method gives 0.
TEST_F(EconomyTest, UpgradeModifierGivesTheWorkedValuesAtEveryLevel) {
    struct Row {
        float base;
        IncreaseMethod method;
        float increase, min, max;
        int level;
        float expected;
    };
    const Row rows[] = {
        {2, IncreaseMethod::Value, 0.5f, -kInfinity, kInfinity, 0, 2},
        {2, IncreaseMethod::Value, 0.5f, -kInfinity, kInfinity, 1, 2.5f},
        {2, IncreaseMethod::Value, 0.5f, -kInfinity, kInfinity, 2, 3},
        {1.5f, IncreaseMethod::Value, -0.1f, 0.5f, kInfinity, 1, 1.4f},
        {1.5f, IncreaseMethod::Value, -0.1f, 0.5f, kInfinity, 2, 1.3f},
        {1.5f, IncreaseMethod::Value, -0.1f, 0.5f, kInfinity, 10, 0.5f},
        {1.5f, IncreaseMethod::Value, -0.1f, 0.5f, kInfinity, 30, 0.5f},
        {100, IncreaseMethod::Percent, 1.2f, -kInfinity, kInfinity, 1, 120},
        {100, IncreaseMethod::Percent, 1.2f, -kInfinity, kInfinity, 2, 144},
        {100, IncreaseMethod::Percent, 1.2f, -kInfinity, 130, 2, 130},
        {3, IncreaseMethod::Percent, -0.2f, -kInfinity, kInfinity, 1, 2.4f},
        {3, IncreaseMethod::Percent, -0.2f, -kInfinity, kInfinity, 2, 1.92f},
        // No increase: the base at every level, whatever the limits.
        {1, IncreaseMethod::Percent, 0, 5, 0.5f, 9, 1},
        {1, IncreaseMethod::Value, 0, 5, 0.5f, 9, 1},
        {1, static_cast<IncreaseMethod>(-1), 0.5f, -kInfinity, kInfinity, 9, 0},
    };
    UpgradeModifierController* modifier = nullptr;
    Build(0, [&] { modifier = &Add<UpgradeModifierController>("Modifier"); });
    for (const Row& row : rows) {
        modifier->baseModifier = row.base;
        modifier->increaseMethod = row.method;
        modifier->modifierIncrease = row.increase;
        modifier->minModifier = row.min;
        modifier->maxModifier = row.max;
        // The level is passed in, so no upgrade is needed and the fields just written count
        // without a Validate.
        EXPECT_FLOAT_EQ(modifier->GetModifierAtLevel(row.level), row.expected)
            << row.base << " " << row.increase << " at level " << row.level;
    }
}

// Base 0 and an increase of 1 make each modifier's value equal to the level it reads. `own`
// follows the upgrade's full level, inherited part included, while `relative` follows only the
// levels of the upgrade itself.
TEST_F(EconomyTest, UpgradeModifierFollowsItsUpgradesLevel) {
    UpgradeController *base = nullptr, *upgrade = nullptr;
    UpgradeModifierController *own = nullptr, *relative = nullptr, *alone = nullptr;
    Build(1000, [&] {
        base = &AddUpgrade("base", 1);
        base->level = 4;
        upgrade = &AddUpgrade("upgrade", 1);
        upgrade->baseUpgrade = base;
        upgrade->level = 2;
        own = &AddModifier(*upgrade, 0, IncreaseMethod::Value, 1);
        relative = &AddModifier(*upgrade, 0, IncreaseMethod::Value, 1);
        relative->useRelativeLevel = true;
        alone = &Add<UpgradeModifierController>("Alone");
        alone->baseModifier = 0;
        alone->modifierIncrease = 1;
    });
    EXPECT_EQ(alone->CurrentModifier(), 1);  // no upgrade: level 1
    EXPECT_EQ(own->CurrentModifier(), 2);
    EXPECT_EQ(relative->CurrentModifier(), 2);  // the upgrade does not inherit its level

    upgrade->inheritLevel = true;
    // A direct write to the field is not noticed; SetDirty makes the upgrade and its modifiers
    // recompute. The inherited 4 and its own 2 then give 6.
    upgrade->SetDirty();
    EXPECT_EQ(own->CurrentModifier(), 6);
    EXPECT_EQ(relative->CurrentModifier(), 2);

    Raises main;
    main.Watch(*upgrade->MainModifier());
    base->Upgrade();  // through the base upgrade's announcement, synchronously
    EXPECT_EQ(own->CurrentModifier(), 7);
    upgrade->Upgrade();
    // The base is now at 5 and the upgrade at 3, so the full level is 8 and the relative one 3.
    EXPECT_EQ(own->CurrentModifier(), 8);
    EXPECT_EQ(relative->CurrentModifier(), 3);
    // There is one raise for each of the two purchases, the base's included, and no doubled
    // announcement.
    EXPECT_EQ(main.count, 2);
}

// While locked, Apply returns its input unchanged, though the modifier still has a value.
// Unlocked, 2 turns 5 into 10 by multiplying or 7 by adding. An unknown type multiplies, unlike an
// unknown increase method, which gives 0.
TEST_F(EconomyTest, ModifiersApplyByAddingOrMultiplyingAndALockedOnePassesThrough) {
    UpgradeController* upgrade = nullptr;
    UpgradeModifierController* modifier = nullptr;
    StaticModifierController* fixed = nullptr;
    Build(0, [&] {
        upgrade = &AddUpgrade("upgrade", 1);
        upgrade->unlocked = false;
        modifier = &AddModifier(*upgrade, 2, IncreaseMethod::Value, 0);
        modifier->unlocksWithUpgrade = true;
        fixed = &Add<StaticModifierController>("Fixed");
        fixed->modifier = 3;
    });
    EXPECT_FALSE(modifier->Unlocked());
    EXPECT_EQ(modifier->CurrentModifier(), 2);  // computed, also while locked
    EXPECT_EQ(modifier->Apply(5), 5);
    upgrade->SetUnlockedSelf(true);
    EXPECT_TRUE(modifier->Unlocked());
    EXPECT_EQ(modifier->Apply(5), 10);
    modifier->type = ModifierType::Add;
    EXPECT_EQ(modifier->Apply(5), 7);
    modifier->type = static_cast<ModifierType>(9);
    EXPECT_EQ(modifier->Apply(5), 10);

    EXPECT_EQ(fixed->CurrentModifier(), 3);
    EXPECT_EQ(fixed->Apply(5), 15);
    fixed->type = ModifierType::Add;
    EXPECT_EQ(fixed->Apply(5), 8);
}

// The dependants never unsubscribe, so one that is removed must simply stop being reached.
TEST_F(EconomyTest, RemovedDependantsAreNoLongerReached) {
    UpgradeController* upgrade = nullptr;
    UpgradeModifierController *kept = nullptr, *gone = nullptr;
    LevelModifierController* threshold = nullptr;
    ProductController* product = nullptr;
    Build(100, [&] {
        upgrade = &AddUpgrade("upgrade", 1);
        kept = &AddModifier(*upgrade, 0, IncreaseMethod::Value, 1);
        gone = &Add<UpgradeModifierController>("Gone");
        // This link goes one way only: the modifier listens to the upgrade but is not put in its
        // list, so no entry there refers to it after its removal.
        gone->upgrade = upgrade;
        threshold = &Add<LevelModifierController>("Level");
        product = &Add<ProductController>("Product");
        product->basePrice = 10;
        product->priceModifiers = {kept};
    });
    Frames();
    // Each removed component listened to something that lives on: the product to the kept
    // modifier, the loose modifier to the upgrade, and the threshold to the manager. The two calls
    // after the removals raise all three of those sources.
    engine->RemoveNow(product->Owner());
    engine->RemoveNow(gone->Owner());
    engine->RemoveNow(threshold->Owner());
    upgrade->Upgrade();  // reaches the kept modifier, whose product is gone
    manager->Validate();
    EXPECT_EQ(kept->CurrentModifier(), 1);
    EXPECT_EQ(manager->CurrentMoney(), 99);
}
