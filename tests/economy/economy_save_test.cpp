/*
 * Runs an economy, saves it, and builds the same scene again to see what comes back. Start
 * describes the scene, Play lets the autosave run, and FinishSave must come before the stored text
 * is read. Bought levels, money and xp are stored, while prices and modifier values are expected
 * to be worked out again from them. A second test starts from a damaged record.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/modifiers/level_modifier_controller.h"
#include "host/core/log.h"
#include "tests/economy/economy_test.h"

using namespace IdleFramework;
using economy_testing::EconomyTest;

namespace {

struct EconomySaveTest : EconomyTest {
    // The same scene at every start of the game.
    void Start() {
        // Speed is made before more, which points to it, and each Start sets these pointers anew,
        // so none from before a Restart may be used after it.
        BuildSaved(0, [&] {
            speed = &AddUpgrade("speed", 10, IncreaseMethod::Percent, 0.15f);
            AddModifier(*speed, 1, IncreaseMethod::Value, 0.5f);
            more = &AddUpgrade("more", 0, IncreaseMethod::Value, 2);
            more->baseUpgrade = speed;
            more->inheritLevel = true;
            more->inheritPriceMethod = UpgradeController::InheritPriceMethod::CurrentPrice;
            threshold = &Add<LevelModifierController>("Level");
            threshold->baseModifier = 10;
            threshold->modifierIncrease = 5;
            manager->levelModifier = threshold;
        });
    }
    UpgradeController* speed = nullptr;
    UpgradeController* more = nullptr;
    LevelModifierController* threshold = nullptr;
};

}  // namespace

TEST_F(EconomySaveTest, AnEconomySavedInOneRunIsRestoredInTheNext) {
    Start();
    manager->AddMoney(500);
    for (int i = 0; i < 3; ++i) speed->Upgrade();
    more->Upgrade();
    manager->AddXp(10);
    // Levelling up spends the 10 xp that level 0 asks for, so the 2.5 added next is all that is
    // left to save.
    manager->LevelUp();
    manager->AddXp(2.5f);
    ASSERT_EQ(speed->Level(), 3);
    ASSERT_EQ(more->Level(), 1);
    // Copied out now, since the objects they come from are replaced at the next start.
    const float moneyLeft = manager->CurrentMoney();
    const float speedPrice = speed->CurrentPrice();
    const float morePrice = more->CurrentPrice();
    const float speedValue = speed->MainModifier()->CurrentModifier();

    Play(2.5f);  // the autosave checks every 2 s
    FinishSave();
    // The ordered form keeps the keys as they stand in the file, so the list below checks their
    // order as well as their names.
    const auto document = nlohmann::ordered_json::parse(StoredText());
    const auto& data = document.at("entities").at("economy").at("data");
    std::vector<std::string> keys;
    for (const auto& [key, value] : data.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"xp", "level", "money_amount", "speed_level",
                                              "more_level"}));
    EXPECT_EQ(data["xp"].get<float>(), 2.5f);
    EXPECT_EQ(data["level"], 1);
    EXPECT_EQ(data["money_amount"].get<float>(), moneyLeft);
    EXPECT_EQ(data["speed_level"], 3);
    EXPECT_EQ(data["more_level"], 1);  // the bought level, not the inherited one

    Restart();
    Start();
    EXPECT_EQ(manager->CurrentMoney(), moneyLeft);
    EXPECT_EQ(moneyData->Amount(), moneyLeft);
    EXPECT_EQ(speed->Level(), 3);
    EXPECT_EQ(more->Level(), 1);
    // One bought level plus the 3 inherited from speed. Storing 4 instead of 1 would count the
    // inherited levels twice after a load.
    EXPECT_EQ(more->CurrentLevel(), 4);
    EXPECT_EQ(speed->CurrentPrice(), speedPrice);
    EXPECT_EQ(more->CurrentPrice(), morePrice);
    EXPECT_EQ(speed->MainModifier()->CurrentModifier(), speedValue);
    EXPECT_EQ(manager->CurrentLevel(), 1);
    EXPECT_EQ(manager->CurrentXp(), 2.5f);
    // Level-driven values follow the loaded level, not the unknown one before the load.
    EXPECT_FLOAT_EQ(manager->CurrentLevelXp(), 15);
}

// One unreadable level must not drop the whole economy from saving for good.
TEST_F(EconomySaveTest, AnUnreadableLevelReadsAsItsDefaultAndTheUpgradeKeepsSaving) {
    std::ofstream(folder / "save_data.json")
        << R"({"entities":{"economy":{"data":{"money_amount":50.0,"speed_level":"three"}}}})";
    // Must exist before Start, as the error is logged during loading.
    host::LogCapture log;
    Start();
    EXPECT_EQ(manager->CurrentMoney(), 50);
    EXPECT_EQ(speed->Level(), 0);
    ASSERT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(host::LogLevel::Error)[0],
              "[SaveManager::LoadData] In the record \"economy\", saved value \"speed_level\" "
              "holds a string, not a number; it reads as its default.");

    // From level 0 the upgrade costs 10, so the save should hold level 1 and 50 - 10 = 40 coins,
    // with the text replaced by a number.
    speed->Upgrade();
    Play(2.5f);
    FinishSave();
    const auto data =
        nlohmann::ordered_json::parse(StoredText()).at("entities").at("economy").at("data");
    EXPECT_EQ(data["speed_level"], 1);
    EXPECT_EQ(data["money_amount"].get<float>(), 40.f);
}
