/*
 * Checks upgrades: what each level costs, what is taken over from a base upgrade, when an upgrade
 * unlocks and what a purchase does. An upgrade keeps its computed level, price and lock state;
 * setters and SetDirty refresh them, and its announcement makes the upgrades below it, its
 * modifiers and its data asset follow at once. Tests therefore write raw fields during the build,
 * or write them later and then refresh. Tests that buy start with enough money for the purchases
 * they expect, and a refused purchase must leave level, money and announcements as they were.
 */
#include "economy/upgrades/upgrade_controller.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/upgrades/abstract_upgrade_model.h"
#include "economy/upgrades/upgrade_data.h"
#include "host/core/log.h"
#include "host/core/resources.h"
#include "save/saved_entity.h"
#include "tests/economy/economy_test.h"

using namespace IdleFramework;
using economy_testing::EconomyTest;
using economy_testing::Raises;
using Inherit = UpgradeController::InheritPriceMethod;

namespace {

// A price curve of its own: the square of the level.
class SquarePrices : public AbstractUpgradeModel {
    HOST_TYPE(SquarePrices, AbstractUpgradeModel)
  public:
    // Uses the level alone and ignores the upgrade, so any price computed from base price and
    // increase is easy to tell apart from it.
    float GetPriceAtLevel(const UpgradeController&, int level) const override {
        return static_cast<float>(level * level);
    }
};
HOST_DEFINE_TYPE(SquarePrices, "SquarePrices", host::NoFields)

}  // namespace

// Percent grows the price by a share per level: 0.15 means a factor of 1.15, so 10 costs 11.5 and
// then 13.225. This differs from upgrade modifiers, where a positive percent is the factor itself.
// Value adds the increase per level, 50 + 25 * 2 = 100. An unknown method leaves the base price at
// every level.
TEST_F(EconomyTest, PriceCurvesGiveTheWorkedValues) {
    struct Row {
        float basePrice;
        IncreaseMethod method;
        float increase;
        int level;
        float price;
    };
    const Row rows[] = {
        {10, IncreaseMethod::Percent, 0.15f, 0, 10},
        {10, IncreaseMethod::Percent, 0.15f, 1, 11.5f},
        {10, IncreaseMethod::Percent, 0.15f, 2, 13.225f},
        {10, IncreaseMethod::Percent, 0.15f, 10, 40.4556f},
        {50, IncreaseMethod::Value, 25, 0, 50},
        {50, IncreaseMethod::Value, 25, 1, 75},
        {50, IncreaseMethod::Value, 25, 2, 100},
        {50, static_cast<IncreaseMethod>(3), 25, 2, 50},
    };
    UpgradeController* upgrade = nullptr;
    Build(0, [&] { upgrade = &AddUpgrade("upgrade", 0); });
    for (const Row& row : rows) {
        upgrade->increaseMethod = row.method;
        upgrade->SetPriceIncrease(row.increase);
        upgrade->SetBasePrice(row.basePrice);
        upgrade->SetLevel(row.level);
        upgrade->SetDirty();
        // The tolerance is needed because the expected price at level 10 is rounded to four
        // decimals.
        EXPECT_NEAR(upgrade->CurrentPrice(), row.price, 1e-4f) << row.basePrice << " " << row.level;
        EXPECT_EQ(upgrade->GetPriceAtLevel(row.level), upgrade->CurrentPrice());
    }
    auto& model = static_cast<SquarePrices&>(
        host::Resources::Add("Squares", std::make_unique<SquarePrices>()));
    // A model takes the place of the built-in curve. The next SetLevel recomputes the price
    // through it, giving 7 * 7 = 49 whatever the base price and increase are.
    upgrade->upgradeModel = &model;
    upgrade->SetLevel(7);
    EXPECT_EQ(upgrade->CurrentPrice(), 49);
}

TEST_F(EconomyTest, UpgradeBelowABaseUpgradeInheritsLevelPriceAndUnlock) {
    UpgradeController *base = nullptr, *child = nullptr;
    Build(0, [&] {
        // By value the base costs 100 + 50 * 2 = 200 at level 2, so its current and base prices
        // differ and the rows can tell which one was taken.
        base = &AddUpgrade("base", 100, IncreaseMethod::Value, 50);
        base->level = 2;  // price 200, base price 100
        child = &AddUpgrade("child", 7);
        child->baseUpgrade = base;
    });
    struct Row {
        Inherit inherit;
        IncreaseMethod method;
        float increase;
        float basePrice;
    };
    // The inherited price replaces the child's own 7. Percent multiplies by the increase, 200 * 2
    // = 400, and Value adds it, 200 + 2 = 202. With no inheritance, or with an unknown method, the
    // child keeps its 7.
    const Row rows[] = {
        {Inherit::None, IncreaseMethod::Percent, 2, 7},
        {Inherit::CurrentPrice, IncreaseMethod::Percent, 2, 400},
        {Inherit::CurrentPrice, IncreaseMethod::Value, 2, 202},
        {Inherit::BasePrice, IncreaseMethod::Percent, 2, 200},
        {Inherit::BasePrice, IncreaseMethod::Value, 2, 102},
        {Inherit::BasePrice, static_cast<IncreaseMethod>(5), 2, 7},
    };
    for (const Row& row : rows) {
        child->inheritPriceMethod = row.inherit;
        child->baseUpgradeIncreaseMethod = row.method;
        child->baseUpgradeIncrease = row.increase;
        child->SetDirty();
        EXPECT_EQ(child->CurrentBasePrice(), row.basePrice) << static_cast<int>(row.inherit);
    }

    struct LevelRow {
        bool inherit;
        int baseLevel, level, maxLevel;
        int current, relative;
    };
    // An inheriting child adds the base's level to its own, 4 + 2 = 6, and its maximum of 5 then
    // cuts the sum to 5. The relative level leaves the base out but is capped as well, so an own
    // level of 7 becomes 5.
    const LevelRow levels[] = {
        {false, 4, 2, -1, 2, 2}, {true, 4, 2, -1, 6, 2}, {true, 4, 2, 5, 5, 2},
        {true, 4, 7, 5, 5, 5},   {true, 4, 2, 0, 6, 2},  // 0 stops purchases but caps nothing
    };
    for (const LevelRow& row : levels) {
        child->inheritLevel = row.inherit;
        child->SetMaxLevel(row.maxLevel);
        child->SetLevel(row.level);
        base->SetLevel(row.baseLevel);
        child->SetDirty();
        EXPECT_EQ(child->CurrentLevel(), row.current);
        EXPECT_EQ(child->CurrentRelativeLevel(), row.relative);
    }
    // The price of an inheriting upgrade is taken at the combined level.
    child->inheritPriceMethod = Inherit::None;
    child->SetMaxLevel(-1);
    child->SetPriceIncrease(1);
    // The last row left the base at 4 and the child at 2. With an increase of 1 by value, the
    // price is 7 plus one for each of the 6 combined levels.
    EXPECT_EQ(child->CurrentPrice(), 7 + 6);
}

TEST_F(EconomyTest, UnlockingWaitsForTheBaseUpgrade) {
    UpgradeController *base = nullptr, *child = nullptr;
    Build(0, [&] {
        base = &AddUpgrade("base", 1);
        child = &AddUpgrade("child", 1);
        child->baseUpgrade = base;
    });
    struct Row {
        UnlockMethod method;
        int threshold, baseMaxLevel, baseLevel;
        bool own, unlocked;
    };
    // The child needs both its own flag and the base's progress. By Level, a threshold of -1 asks
    // nothing of the base and 3 asks for level 3. By MaxLevel the threshold is ignored, hence the
    // 99, and the base must stand at its maximum; a base without a maximum holds nothing back.
    const Row rows[] = {
        {UnlockMethod::Level, -1, -1, 0, true, true},
        {UnlockMethod::Level, -1, -1, 0, false, false},
        {UnlockMethod::Level, 3, -1, 2, true, false},
        {UnlockMethod::Level, 3, -1, 3, true, true},
        {UnlockMethod::MaxLevel, 99, 5, 4, true, false},
        {UnlockMethod::MaxLevel, 99, 5, 5, true, true},
        {UnlockMethod::MaxLevel, 99, -1, 0, true, true},
    };
    for (const Row& row : rows) {
        child->unlocksAtBaseUpgradeLevelMethod = row.method;
        child->unlocksAtBaseUpgradeLevel = row.threshold;
        child->SetUnlockedSelf(row.own);
        base->SetMaxLevel(row.baseMaxLevel);
        base->SetLevel(row.baseLevel);
        // The base is refreshed last, and its announcement is what brings the child's lock state
        // up to date with the row.
        base->SetDirty();
        EXPECT_EQ(child->Unlocked(), row.unlocked)
            << static_cast<int>(row.method) << " " << row.threshold << " " << row.baseLevel;
    }
    // The base's own lock does not matter.
    base->SetUnlockedSelf(false);
    // The child looks at the base's level, not at its lock, so it stays unlocked.
    EXPECT_FALSE(base->Unlocked());
    EXPECT_TRUE(child->Unlocked());
}

// Scene data can call Upgrade by name: past the highest level it must not take the price.
TEST_F(EconomyTest, UpgradeIsRefusedWhereverTheBuyButtonWouldBe) {
    UpgradeController* upgrade = nullptr;
    BuildSaved(1000, [&] {
        upgrade = &AddUpgrade("upgrade", 10, IncreaseMethod::Value, 10);
        upgrade->maxLevel = 3;
        upgrade->level = 2;
    });
    // At level 2 the price is 10 + 10 * 2 = 30, so one purchase takes the money from 1000 to 970.
    EXPECT_EQ(upgrade->CurrentPrice(), 30);
    EXPECT_TRUE(upgrade->CanUpgrade());
    upgrade->Upgrade();
    EXPECT_EQ(upgrade->CurrentLevel(), 3);
    EXPECT_FALSE(upgrade->CanUpgrade());
    EXPECT_EQ(manager->CurrentMoney(), 970);
    Raises raises;
    raises.Watch(*upgrade);
    // The next price would be 40 and the money is ample, so only the highest level can refuse this
    // purchase. The refusal is silent: nothing is paid, raised or announced.
    upgrade->Upgrade();
    EXPECT_EQ(upgrade->Level(), 3);
    EXPECT_EQ(manager->CurrentMoney(), 970);
    EXPECT_EQ(raises.count, 0);

    // A maximum of 0 allows no purchase, while -1 means that there is no highest level.
    upgrade->SetMaxLevel(0);
    EXPECT_FALSE(upgrade->CanUpgrade());
    upgrade->SetMaxLevel(-1);
    EXPECT_TRUE(upgrade->CanUpgrade());
    upgrade->SetUnlockedSelf(false);
    EXPECT_FALSE(upgrade->CanUpgrade());
    // Upgrade checks the lock itself, so a caller that skips CanUpgrade cannot buy a locked
    // upgrade.
    upgrade->Upgrade();
    EXPECT_EQ(upgrade->Level(), 3);
    EXPECT_EQ(manager->CurrentMoney(), 970);
}

// Base links that loop would validate each other without end.
TEST_F(EconomyTest, BaseLinksThatLoopAreCutWithOneError) {
    // The capture must start before the build, because the loops are found and reported while the
    // scene is being set up.
    host::LogCapture log;
    UpgradeController *a = nullptr, *b = nullptr, *self = nullptr;
    BuildSaved(0, [&] {
        a = &AddUpgrade("a", 10);
        b = &AddUpgrade("b", 10);
        self = &AddUpgrade("self", 10);
        a->baseUpgrade = b;
        b->baseUpgrade = a;
        b->inheritLevel = true;
        self->baseUpgrade = self;
        a->level = 2;
    });
    const auto errors = log.Texts(host::LogLevel::Error);
    // There is one error for each loop, not for each upgrade in it: one for `a` and `b` together
    // and one for `self`.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1],
              "UpgradeController \"self\": its base upgrade \"self\" leads back to it; the link "
              "is treated as absent.");
    // One link of the loop goes; the other stays and works.
    EXPECT_NE(a->BaseUpgrade() == nullptr, b->BaseUpgrade() == nullptr);
    EXPECT_EQ(self->BaseUpgrade(), nullptr);
    if (b->BaseUpgrade()) {
        a->SetLevel(4);
        // When the link from `b` to `a` is the one that stays, it must still pass levels on: 4
        // from `a` and 0 of its own.
        EXPECT_EQ(b->CurrentLevel(), 4);
    }
}

// The combined level here is the largest int minus 1, plus 5, which would overflow as a plain int
// sum. It must stop at the largest int instead of turning negative.
TEST_F(EconomyTest, LevelsNearTheEndOfTheIntRangeAreClamped) {
    constexpr int kMax = std::numeric_limits<int>::max();
    UpgradeController *base = nullptr, *child = nullptr;
    BuildSaved(1e9f, [&] {
        base = &AddUpgrade("base", 0);
        child = &AddUpgrade("child", 0);
        child->baseUpgrade = base;
        child->inheritLevel = true;
        base->level = kMax - 1;
        child->level = 5;
    });
    EXPECT_EQ(child->CurrentLevel(), kMax);
    base->Upgrade();
    EXPECT_EQ(base->Level(), kMax);
    // The price is 0, so money cannot be the reason for the refusal: the level has no room left to
    // rise.
    EXPECT_FALSE(base->CanUpgrade());
    base->Upgrade();
    EXPECT_EQ(base->Level(), kMax);
}

TEST_F(EconomyTest, APurchasePaysRaisesTheLevelThenAnnouncesIt) {
    UpgradeController* upgrade = nullptr;
    UpgradeModifierController* value = nullptr;
    auto& data = static_cast<UpgradeData&>(
        host::Resources::Add("CoinValue", std::make_unique<UpgradeData>()));
    data.title = "Coin value";
    BuildSaved(25, [&] {
        // A percent increase of 0.5 makes each price one and a half times the one before: 10, then
        // 15, then 22.5.
        upgrade = &AddUpgrade("coins", 10, IncreaseMethod::Percent, 0.5f);
        upgrade->upgradeData = &data;
        value = &AddModifier(*upgrade, 1, IncreaseMethod::Value, 1);
        // Its own record, apart from the money's: the mark must come from the upgrade.
        upgrade->Owner().Add<EntitySaveSystem::SavedEntity>().id = "coins";
    });
    auto& saved = *upgrade->Owner().Get<EntitySaveSystem::SavedEntity>();
    EXPECT_EQ(upgrade->Title(), "Coin value");
    EXPECT_EQ(data.CurrentPrice(), 10);
    std::vector<std::string> seen;
    // The listener runs inside Upgrade, so its checks show the state at the very moment of the
    // announcement. The modifier's value is its base of 1 plus 1 per level, and the asset already
    // shows the new level.
    upgrade->onUpgrade.AddListener(&seen, [&](UpgradeController* bought) {
        EXPECT_EQ(bought, upgrade);
        // Everything is current by the time the purchase is announced.
        EXPECT_EQ(value->CurrentModifier(), 1.f + static_cast<float>(bought->Level()));
        EXPECT_EQ(data.CurrentLevel(), bought->Level());
        EXPECT_TRUE(saved.IsDirty());
        seen.push_back("upgrade");
    });
    Raises asset;
    asset.Watch(data);

    EXPECT_TRUE(upgrade->CanUpgrade());
    // Clearing the mark first means that the listener's check can pass only if this purchase set
    // it again.
    saved.SetDirty(false);
    upgrade->Upgrade();
    EXPECT_EQ(seen.size(), 1u);
    // The asset announces once per purchase, so whatever shows it refreshes once.
    EXPECT_EQ(asset.count, 1);
    EXPECT_EQ(manager->CurrentMoney(), 15);
    EXPECT_EQ(upgrade->CurrentPrice(), 15);
    EXPECT_EQ(data.CurrentPrice(), 15);

    // Money exactly equal to the price is enough.
    EXPECT_TRUE(upgrade->CanUpgrade());
    upgrade->Upgrade();
    EXPECT_EQ(manager->CurrentMoney(), 0);
    EXPECT_EQ(upgrade->Level(), 2);

    // A failed payment changes and announces nothing.
    saved.SetDirty(false);
    // The money is 0 and the price 22.5, so the payment is what fails. Level, counts and the saved
    // mark must all stay as they were.
    EXPECT_FALSE(upgrade->CanUpgrade());
    upgrade->Upgrade();
    EXPECT_EQ(upgrade->Level(), 2);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(asset.count, 2);
    EXPECT_FALSE(saved.IsDirty());
}

TEST_F(EconomyTest, ModifiersAreFoundByExactId) {
    UpgradeController *upgrade = nullptr, *bare = nullptr;
    Build(0, [&] {
        upgrade = &AddUpgrade("upgrade", 1);
        AddModifier(*upgrade, 1, IncreaseMethod::Value, 0).id = "main";
        AddModifier(*upgrade, 1, IncreaseMethod::Value, 0).id = "extra";
        bare = &AddUpgrade("bare", 1);
    });
    UpgradeModifierController* found = nullptr;
    EXPECT_TRUE(upgrade->TryGetModifier("extra", found));
    // The list keeps the order in which the modifiers were added, so the second one added is at
    // index 1.
    EXPECT_EQ(found, upgrade->modifiers[1].Get());
    EXPECT_EQ(upgrade->MainModifier(), upgrade->modifiers[0].Get());
    EXPECT_FALSE(upgrade->TryGetModifier("Extra", found));
    // A failed search clears the output, so the modifier found just before does not remain in it.
    EXPECT_EQ(found, nullptr);
    // An upgrade without modifiers has no main one, so callers must be ready for null.
    EXPECT_EQ(bare->MainModifier(), nullptr);
}
