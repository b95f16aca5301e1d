/*
 * Follows money from its starting amount through changes, saving and payment. The controller holds
 * the amount, its CurrencyData asset mirrors it, and the manager's money calls act on the same
 * currency. An Amount names a currency by its asset and finds the controller through it, so prices
 * can be paid without a direct link.
 */
#include "economy/currency/currency_controller.h"

#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "economy/currency/amount.h"
#include "host/core/resources.h"
#include "save/saved_entity.h"
#include "tests/economy/economy_test.h"

using namespace IdleFramework;
using economy_testing::EconomyTest;
using economy_testing::Raises;

TEST_F(EconomyTest, CurrencyStartsFromItsSavedOrAuthoredAmount) {
    struct Row {
        float authored;
        const char* stored;  // the money record, or none
        float expected;
    };
    // A saved amount wins over the authored one, an authored -1 without a saved amount starts at
    // 0, and a record lacking money_amount counts as no saved amount.
    const Row rows[] = {
        {-1, nullptr, 0},
        {50, nullptr, 50},
        {50, R"({"money_amount":120.0})", 120},
        {-1, R"({"money_amount":2.5})", 2.5f},
        {50, R"({"other_amount":120.0})", 50},
    };
    for (const Row& row : rows) {
        if (row.stored) {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before BuildSaved starts the game.
            std::ofstream(folder / "save_data.json")
                << R"({"entities":{"economy":{"data":)" << row.stored << "}}}";
        } else {
            // A file left by an earlier row would otherwise replace the authored amount.
            std::filesystem::remove(folder / "save_data.json");
        }
        BuildSaved(row.authored);
        EXPECT_EQ(money->Amount(), row.expected) << row.authored;
        EXPECT_EQ(moneyData->Amount(), row.expected);
        Restart();
    }
}

TEST_F(EconomyTest, RemovingMoneyNeverGoesBelowWhatIsHeld) {
    struct Row {
        float held, asked;
        bool removed;
        float left;
    };
    const Row rows[] = {
        {9.5f, 10, false, 9.5f},
        {10, 10, true, 0},
        {10, 4, true, 6},
        {10, std::numeric_limits<float>::quiet_NaN(), false, 10},
    };
    Build(0);
    for (const Row& row : rows) {
        money->SetAmount(row.held);
        // Asked before the removal, as both must give the same answer for the same balance.
        EXPECT_EQ(manager->HasEnoughMoney(row.asked), row.removed) << row.held << " " << row.asked;
        EXPECT_EQ(manager->TryRemoveMoney(row.asked), row.removed) << row.held << " " << row.asked;
        EXPECT_EQ(manager->CurrentMoney(), row.left);
    }
}

TEST_F(EconomyTest, EveryChangeOfMoneyIsMirroredAndEverySetIsSaved) {
    BuildSaved(10);
    auto& saved = *root->Get<EntitySaveSystem::SavedEntity>();
    Raises currency, asset;
    currency.Watch(*money);
    asset.Watch(*moneyData);

    // Clears the mark first, so that the one seen below can only come from AddAmount(0): setting
    // an equal amount is silent but still asks for a save.
    saved.SetDirty(false);
    money->AddAmount(0);
    EXPECT_EQ(currency.count, 0);
    EXPECT_EQ(asset.count, 0);
    EXPECT_TRUE(saved.IsDirty());

    manager->AddMoney(5);
    EXPECT_EQ(currency.count, 1);
    EXPECT_EQ(asset.count, 1);
    EXPECT_EQ(moneyData->Amount(), 15);
    EXPECT_EQ(moneyData->Currency(), money);
    EXPECT_EQ(money->Title(), "Coins");

    // A recomputation without a change reaches the currency's listeners only.
    money->SetDirty();
    EXPECT_EQ(currency.count, 2);
    EXPECT_EQ(asset.count, 1);
}

TEST_F(EconomyTest, AmountPaysIntoAndOutOfItsCurrency) {
    auto& gemData =
        static_cast<CurrencyData&>(host::Resources::Add("Gems", std::make_unique<CurrencyData>()));
    CurrencyController* gems = nullptr;
    Build(20, [&] {
        gems = &Add<CurrencyController>("Gems");
        gems->currencyData = &gemData;
        gems->amount = 3;
        // The gems must be in the manager's list as well as tied to their asset, as a price knows
        // only the asset.
        manager->currencies.emplace_back(gems);
    });
    host::LoadContext context;
    Amount price;
    host::FieldCodec<Amount>::Read(host::Json::parse(R"({"currencyData": {"asset": "Money"},
        "amount": 15})"),
                                   price, context);
    ASSERT_EQ(price.Currency(), money);
    EXPECT_TRUE(price.CanRemoveFromCurrency());
    EXPECT_TRUE(price.TryRemoveFromCurrency());
    // The first payment took 15 of 20, and the 5 left cannot cover a second, so the balance stays
    // at 5.
    EXPECT_FALSE(price.TryRemoveFromCurrency());
    EXPECT_EQ(money->Amount(), 5);
    price.AddToCurrency();
    EXPECT_EQ(money->Amount(), 20);

    // Clone without an argument returns a copy; with one, it overwrites the amount it is called
    // on.
    Amount gemPrice = price.Clone();
    gemPrice.currencyData = &gemData;
    gemPrice.amount = 4;
    price.Clone(gemPrice);  // forgets the cached money controller
    EXPECT_EQ(price.Currency(), gems);
    EXPECT_FALSE(price.CanRemoveFromCurrency());
    // 4 gems are asked and 3 held, so nothing is taken.
    EXPECT_FALSE(price.TryRemoveFromCurrency());
    EXPECT_EQ(gems->Amount(), 3);
}
