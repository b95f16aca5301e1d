/*
 * Checks the idle manager as the centre of the economy: game speed, experience and levels, lookups
 * by id, sales and rewards. Most tests build a scene through the shared fixture, change a field or
 * call a method, and read the result at once; frames are run only where the engine has to act, as
 * for creation, loading, removal or tweens. Level and experience become known only through a load
 * from the save system, so tests that need them build with a saved entity, and without one both
 * stay at -1. Fields written directly reach dependants only after Validate announces them.
 */
#include "economy/manager/idle_manager.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/modifiers/level_modifier_controller.h"
#include "economy/products/product_controller.h"
#include "host/core/resources.h"
#include "host/core/scene_data.h"
#include "host/tween/tween_engine.h"
#include "save/saved_entity.h"
#include "tests/economy/economy_test.h"

using namespace IdleFramework;
using economy_testing::EconomyTest;

namespace {

struct IdleManagerTest : EconomyTest {
    // Records the manager's level events in the order they come.
    void RecordEvents() {
        // The address of `events` serves as the listener's key. Call this after the build, when
        // the manager exists; the test below also waits until the load is over, so the list starts
        // empty.
        manager->onLevelUp.AddListener(&events, [this] { events.push_back("levelUp"); });
        manager->onInvalidate.AddListener(&events, [this] { events.push_back("invalidate"); });
    }
    std::vector<std::string> events;
};

}  // namespace

// The multipliers are multiplied together and the product is cut at 10: 2 and 3 give 6, while 4
// and 3 give 12 and so 10. There is no lower limit of 1, as 0.5 times 3 stays 1.5. Fast forward
// replaces the product with its own speed, so 2 and 3 with a fast forward of 25 give 25.
TEST_F(IdleManagerTest, SpeedMultipliesTheModifiersUpToTheCapAndDrivesEveryTween) {
    UpgradeModifierController* first = nullptr;
    UpgradeModifierController* second = nullptr;
    Build(0, [&] {
        // Without an upgrade a modifier sits at level 1: with no increase it is its base.
        first = &Add<UpgradeModifierController>("First");
        second = &Add<UpgradeModifierController>("Second");
        // With no increase the base set for each row is the modifier's value at every level, so
        // the level plays no part in the speeds.
        first->modifierIncrease = second->modifierIncrease = 0.f;
        manager->speedMultipliers = {first, second};
    });
    struct Row {
        float first, second;
        bool fastForward;
        float fastForwardSpeed, expected;
    };
    const Row rows[] = {
        {2, 3, false, 10, 6},
        {4, 3, false, 10, 10},
        {2, 3, true, 10, 10},
        {4, 3, true, 10, 10},
        {2, 3, true, 25, 25},  // fast forward is neither scaled nor
                               // capped
        {0.5f, 3, false, 10, 1.5f},
    };
    for (const Row& row : rows) {
        first->SetBaseModifier(row.first);
        second->SetBaseModifier(row.second);
        manager->fastForwardSpeedMultiplier = row.fastForwardSpeed;
        manager->SetFastForward(row.fastForward);
        EXPECT_FLOAT_EQ(manager->CurrentSpeed(), row.expected) << row.first << " " << row.second;
        // The manager's own speed is right as soon as the setters return; the tween time scale is
        // checked after a frame has carried it over.
        Frames();
        EXPECT_FLOAT_EQ(host::Tweens(*engine).GlobalTimeScale(), row.expected);
    }

    // At speed 6 a one-second tween is over after a sixth of a second.
    first->SetBaseModifier(2);
    manager->SetFastForward(false);
    float value = 0.f;
    host::Tweens(*engine).To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    // At sixty frames a second a sixth of a second is ten frames. The tween is checked after
    // eight, when it must still run, and after eleven, when it must be done, so rounding at the
    // tenth cannot decide the result.
    Frames(8);
    EXPECT_LT(value, 1.f);
    Frames(3);
    EXPECT_EQ(value, 1.f);
}

// Reaching the threshold does not raise the level by itself: it sets the experience back to 0,
// locks the level and raises the events. Only LevelUp then moves the level on and opens it for
// more experience. The threshold is 10 plus 5 for each level, so 10 at level 0 and 15 at level 1.
TEST_F(IdleManagerTest, ExperienceLocksTheLevelUntilLevelUp) {
    LevelModifierController* threshold = nullptr;
    BuildSaved(0, [&] {
        threshold = &Add<LevelModifierController>("Level");
        threshold->baseModifier = 10;
        threshold->modifierIncrease = 5;
        manager->levelModifier = threshold;
    });
    auto& saved = *root->Get<EntitySaveSystem::SavedEntity>();
    ASSERT_EQ(manager->CurrentLevel(), 0);  // loaded: no record yet, so level 0
    EXPECT_EQ(manager->CurrentXp(), 0.f);
    EXPECT_FLOAT_EQ(manager->CurrentLevelXp(), 10);
    RecordEvents();

    // The mark is cleared by hand before a step, so that the check after it shows what that step
    // alone did.
    saved.SetDirty(false);
    manager->AddXp(4);
    EXPECT_FLOAT_EQ(manager->CurrentLevelProgress(), 0.4f);
    EXPECT_TRUE(saved.IsDirty());
    // Experience short of the threshold, 4 of 10, is marked for saving but announced to nobody.
    EXPECT_TRUE(events.empty());

    manager->AddXp(6);  // exactly the threshold
    EXPECT_TRUE(manager->LevelLocked());
    EXPECT_EQ(manager->CurrentXp(), 0.f);
    // The order matters to listeners: the level-up event comes first, and the general announcement
    // follows it.
    EXPECT_EQ(events, (std::vector<std::string>{"levelUp", "invalidate"}));

    saved.SetDirty(false);
    manager->AddXp(3);  // ignored while locked, and not saved
    EXPECT_EQ(manager->CurrentXp(), 0.f);
    EXPECT_FALSE(saved.IsDirty());

    manager->LevelUp();
    EXPECT_EQ(manager->CurrentLevel(), 1);
    EXPECT_FALSE(manager->LevelLocked());
    EXPECT_TRUE(saved.IsDirty());
    // The next level's threshold follows at once, without waiting for another raise.
    EXPECT_EQ(events, (std::vector<std::string>{"levelUp", "invalidate", "invalidate"}));
    EXPECT_FLOAT_EQ(manager->CurrentLevelXp(), 15);

    manager->LevelUp();  // not locked: nothing happens
    EXPECT_EQ(manager->CurrentLevel(), 1);

    // The level is already 1, so this makes it the highest. The 100 points are far above the
    // threshold of 15, yet they are neither kept nor able to lock the level.
    manager->maxLevel = 1;  // at the highest level experience is ignored for good
    manager->AddXp(100);
    EXPECT_EQ(manager->CurrentXp(), 0.f);
    EXPECT_FALSE(manager->LevelLocked());
}

TEST_F(IdleManagerTest, WithoutLevelModifierAnyExperienceLocksAtOnce) {
    BuildSaved(0);
    EXPECT_EQ(manager->CurrentLevelXp(), 0.f);
    EXPECT_TRUE(std::isnan(manager->CurrentLevelProgress()));
    manager->AddXp(0);
    EXPECT_TRUE(manager->LevelLocked());
    manager->xp = 2.5f;
    EXPECT_TRUE(std::isinf(manager->CurrentLevelProgress()));
}

TEST_F(IdleManagerTest, WithoutSavedEntityLevelAndExperienceStayUnknown) {
    // The authored level 4 does not survive: with no saved entity to load from, the manager sets
    // level and experience to -1, the mark for unknown.
    Build(0, [&] { manager->level = 4; });  // whatever was authored
    Frames();
    EXPECT_EQ(manager->CurrentLevel(), -1);
    EXPECT_EQ(manager->CurrentXp(), -1.f);
}

// The modifier subscribes to the manager while it is being created, so the manager must be ready
// by then, whatever the order in which the objects were made. If it were not, the Validate below
// would not reach the modifier and its value would not become 10 + 5 * 2 = 20.
TEST_F(IdleManagerTest, RunsBeforeTheComponentsThatReadItAtTheirCreation) {
    LevelModifierController* threshold = nullptr;
    engine->LoadScene("Economy", [&] {
        // Made first, so without the manager's execution order it would be created first.
        threshold = &engine->CreateObject("Level").Add<LevelModifierController>();
        threshold->baseModifier = 10;
        threshold->modifierIncrease = 5;
        manager = &engine->CreateObject("Economy").Add<IdleManager>();
        manager->levelModifier = threshold;
    });
    Frames();
    manager->level = 2;
    manager->Validate();  // reaches the modifier through its subscription
    EXPECT_FLOAT_EQ(threshold->CurrentModifier(), 20);
}

TEST_F(IdleManagerTest, LevelDrivenValuesFollowTheLoadedLevelWhenTheLoadComesLast) {
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before a save manager reads it.
    std::ofstream(folder / "save_data.json")
        << R"({"entities":{"economy":{"data":{"xp":1.5,"level":3}}}})";
    LevelModifierController* threshold = nullptr;
    engine->LoadScene("Economy", [&] {
        root = &engine->CreateObject("Economy");
        root->Add<EntitySaveSystem::SavedEntity>().id = "economy";
        manager = &root->Add<IdleManager>();
        threshold =
            &engine->CreateObject("Level", &root->GetTransform()).Add<LevelModifierController>();
        threshold->baseModifier = 10;
        threshold->modifierIncrease = 5;
        manager->levelModifier = threshold;
    });
    Frames();  // the manager has announced the unknown level
    ASSERT_EQ(manager->CurrentLevel(), -1);
    // The unknown level -1 goes through the formula like any other: 10 + 5 * -1 = 5.
    ASSERT_FLOAT_EQ(threshold->CurrentModifier(), 5);

    // A save manager that joins later loads after that announcement.
    engine->CreateObject("Save").Add<EntitySaveSystem::SaveManager>().saveLocation =
        EntitySaveSystem::SaveManager::SaveLocation::DataFolder;
    Frames();
    EXPECT_EQ(manager->CurrentLevel(), 3);
    EXPECT_EQ(manager->CurrentXp(), 1.5f);
    // The load must announce the level again, or the modifier would keep the 5 from before. At
    // level 3 it is 10 + 5 * 3 = 25.
    EXPECT_FLOAT_EQ(threshold->CurrentModifier(), 25);
}

// Links and listeners come from scene data alone here, with objects named by path and methods by
// name. The currency asset is added first because the scene data refers to it by name.
TEST_F(IdleManagerTest, ListenersNamedInSceneDataAreCalled) {
    host::Resources::Add("Coins", std::make_unique<CurrencyData>());
    engine->LoadScene("Economy", [] {
        host::SceneData::BuildScene(host::Json::parse(R"({"objects": [
            {"name": "Economy", "components": [{"type": "IdleManager",
                "currencies": ["Economy/Money"], "levelModifier": "Economy/Level",
                "levelReward": "Economy/Reward",
                "onLevelUp": [{"target": "Economy", "method": "LevelUp"},
                              {"target": "Economy", "method": "AddLevelUpReward"}],
                "onSale": [{"target": "Economy", "method": "AddLevelUpReward"}]}],
             "children": [
                {"name": "Money", "components": [{"type": "CurrencyController",
                    "currencyData": {"asset": "Coins"}, "amount": 0}]},
                {"name": "Level", "components": [{"type": "LevelModifierController",
                    "baseModifier": 10, "modifierIncrease": 5}]},
                {"name": "Reward", "components": [{"type": "ProductController",
                    "basePrice": 50, "xp": 1}]}]}]})"));
    });
    Frames();
    manager = IdleManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLevel(), -1);  // no saved entity
    // The level is -1, so the threshold is 10 - 5 = 5.
    EXPECT_FLOAT_EQ(manager->CurrentLevelXp(), 5);

    // The experience goes from -1 to 5, exactly the threshold. The first listener raises the level
    // to 0, which unlocks it, and the second pays the reward product's price of 50.
    manager->AddXp(6);  // from the unknown -1
    // The level rose inside onLevelUp, so the announcement after it carried the new level.
    EXPECT_EQ(manager->CurrentLevel(), 0);
    EXPECT_FALSE(manager->LevelLocked());
    EXPECT_FLOAT_EQ(manager->CurrentLevelXp(), 10);
    EXPECT_EQ(manager->CurrentMoney(), 50);

    // A listener without arguments on an event that has one.
    manager->MakeSale(engine->FindFirst<ProductController>());
    EXPECT_EQ(manager->CurrentMoney(), 150);
    EXPECT_EQ(manager->CurrentXp(), 1);
}

TEST_F(IdleManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    IdleManager* second = nullptr;
    // The second manager is already disabled when the load returns, but its object goes only with
    // the next frame. After that `second` must not be followed, which is why the object is looked
    // up by name.
    Build(5, [&] { second = &engine->CreateObject("Second").Add<IdleManager>(); });
    EXPECT_EQ(IdleManager::Instance(), manager);
    EXPECT_FALSE(second->Enabled());
    Frames();
    EXPECT_EQ(engine->ActiveScene().Find("Second"), nullptr);
    EXPECT_EQ(IdleManager::Instance(), manager);
    EXPECT_EQ(manager->CurrentMoney(), 5);
}

// Ids match exactly, so a capital letter or a trailing space makes a lookup fail. A failed
// TryGetUpgrade also sets its output to null, so a result from an earlier search cannot linger
// there.
TEST_F(IdleManagerTest, LooksUpCurrenciesAndUpgradesByExactId) {
    CurrencyController* gems = nullptr;
    UpgradeController* speed = nullptr;
    auto& gemData =
        static_cast<CurrencyData&>(host::Resources::Add("Gems", std::make_unique<CurrencyData>()));
    Build(0, [&] {
        gems = &Add<CurrencyController>("Gems");
        gems->id = "gems";
        gems->currencyData = &gemData;
        manager->currencies.emplace_back(gems);
        speed = &AddUpgrade("speed", 10);
    });
    EXPECT_EQ(manager->MainCurrency(), money);
    EXPECT_EQ(manager->GetCurrency("gems"), gems);
    EXPECT_EQ(manager->GetCurrency("Gems"), nullptr);
    EXPECT_EQ(manager->GetCurrency(&gemData), gems);
    // The asset leads back to the controller that uses it, so code holding only the data can reach
    // the live amount.
    EXPECT_EQ(gemData.Currency(), gems);
    UpgradeController* found = nullptr;
    EXPECT_TRUE(manager->TryGetUpgrade("speed", found));
    EXPECT_EQ(found, speed);
    EXPECT_FALSE(manager->TryGetUpgrade("speed ", found));
    EXPECT_EQ(found, nullptr);

    manager->currencies.clear();
    EXPECT_EQ(manager->MainCurrency(), nullptr);
    // With no main currency even an amount of 0 counts as not enough and cannot be removed.
    EXPECT_FALSE(manager->HasEnoughMoney(0));
    EXPECT_FALSE(manager->TryRemoveMoney(0));
    manager->AddMoney(5);  // nowhere to go: nothing happens
}

TEST_F(IdleManagerTest, ASalePaysThenAnnouncesThenAddsExperience) {
    ProductController* product = nullptr;
    BuildSaved(10, [&] {
        product = &Add<ProductController>("Product");
        product->basePrice = 25;
        product->xp = 3;
        manager->levelModifier = &Add<LevelModifierController>("Level");
        // The threshold is set well above the 3 experience of the sale. With no level modifier it
        // would be 0, and the first points would lock the level and be reset.
        manager->levelModifier->baseModifier = 100;
    });
    // The count shows that the listener ran; without it, its checks could be skipped unnoticed.
    // Inside it the money is already 10 + 25 = 35 while the experience is still 0, which fixes the
    // order of the sale's steps.
    int sales = 0;
    manager->onSale.AddListener(&sales, [&](ProductController* sold) {
        EXPECT_EQ(sold, product);
        EXPECT_EQ(manager->CurrentMoney(), 35);
        EXPECT_EQ(manager->CurrentXp(), 0);
        ++sales;
    });
    EXPECT_TRUE(manager->MakeSale(product));
    EXPECT_EQ(sales, 1);
    EXPECT_EQ(manager->CurrentXp(), 3);
    EXPECT_EQ(manager->CurrentLevelReward(), 0);  // no reward product

    manager->levelReward = product;
    // The reward pays the product's price of 25, so 35 becomes 60.
    manager->AddLevelUpReward();
    EXPECT_EQ(manager->CurrentMoney(), 60);
    product->basePrice = 0;
    // The product keeps its computed price until it is validated. Only after this is the reward 0,
    // and the money stays at 60.
    product->Validate();
    manager->AddLevelUpReward();
    EXPECT_EQ(manager->CurrentMoney(), 60);
}
