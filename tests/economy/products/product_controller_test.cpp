/*
 * Checks how a product gets its price: from its own base price or from a base product, then
 * through its price modifiers one after another. The result is computed ahead and kept, so a
 * change shows only after the product is validated, by a direct call or by an announcement from a
 * modifier or base product it listens to. The tests use fixed modifiers for simple sums and an
 * upgrade where the price has to move during play.
 */
#include "economy/products/product_controller.h"

#include <gtest/gtest.h>

#include "economy/modifiers/static_modifier_controller.h"
#include "tests/economy/economy_test.h"

using namespace IdleFramework;
using economy_testing::EconomyTest;

namespace {

struct ProductTest : EconomyTest {
    // Call this only inside or after Build, since the modifier's object goes under the root that
    // Build creates.
    StaticModifierController& Fixed(const std::string& name, float value, ModifierType type) {
        auto& modifier = Add<StaticModifierController>(name);
        modifier.modifier = value;
        modifier.type = type;
        return modifier;
    }
};

}  // namespace

// The order of the list decides the price: 10 * 1.5 + 2 = 17, but (10 + 2) * 1.5 = 18. The base
// price stays 10 in both, as modifiers change only the current price.
TEST_F(ProductTest, PriceRunsThroughItsModifiersInListOrder) {
    ProductController *plain = nullptr, *multiplyFirst = nullptr, *addFirst = nullptr;
    Build(0, [&] {
        auto& times = Fixed("Times", 1.5f, ModifierType::Multiply);
        auto& plus = Fixed("Plus", 2, ModifierType::Add);
        plain = &Add<ProductController>("Plain");
        plain->basePrice = 10;
        multiplyFirst = &Add<ProductController>("MultiplyFirst");
        multiplyFirst->basePrice = 10;
        multiplyFirst->priceModifiers = {&times, &plus};
        addFirst = &Add<ProductController>("AddFirst");
        addFirst->basePrice = 10;
        addFirst->priceModifiers = {&plus, &times};
    });
    EXPECT_EQ(plain->CurrentBasePrice(), 10);
    EXPECT_EQ(plain->CurrentPrice(), 10);
    EXPECT_EQ(multiplyFirst->CurrentBasePrice(), 10);
    EXPECT_EQ(multiplyFirst->CurrentPrice(), 17);
    EXPECT_EQ(addFirst->CurrentPrice(), 18);
    // The product names no currency of its own and so gives the main one.
    EXPECT_EQ(plain->Currency(), money);
}

// The base product offers two starting prices, 20 as authored and 40 after its doubling modifier.
// Percent multiplies the chosen one by the increase, 40 * 3 = 120, and Value adds it, 40 + 3 = 43.
// An unknown increase method leaves the chosen price as it is. An unknown price method starts from
// the product's own price, so 1 + 3 = 4.
TEST_F(ProductTest, ABaseProductGivesItsAuthoredOrItsCurrentPrice) {
    ProductController *base = nullptr, *product = nullptr;
    Build(0, [&] {
        base = &Add<ProductController>("Base");
        base->basePrice = 20;
        base->priceModifiers = {&Fixed("Double", 2, ModifierType::Multiply)};
        product = &Add<ProductController>("Product");
        product->basePrice = 1;
        product->baseProduct = base;
    });
    ASSERT_EQ(base->CurrentPrice(), 40);
    struct Row {
        BaseProductMethod price;
        IncreaseMethod method;
        float increase, basePrice;
    };
    const Row rows[] = {
        {BaseProductMethod::BasePrice, IncreaseMethod::Percent, 3, 60},
        {BaseProductMethod::BasePrice, IncreaseMethod::Value, 3, 23},
        {BaseProductMethod::CurrentPrice, IncreaseMethod::Percent, 3, 120},
        {BaseProductMethod::CurrentPrice, IncreaseMethod::Value, 3, 43},
        {BaseProductMethod::CurrentPrice, static_cast<IncreaseMethod>(4), 3, 40},
        {static_cast<BaseProductMethod>(0), IncreaseMethod::Value, 3, 4},
    };
    for (const Row& row : rows) {
        product->baseProductPriceMethod = row.price;
        product->baseProductIncreaseMethod = row.method;
        product->baseProductIncrease = row.increase;
        // The three fields are written directly, so the price must be recomputed before it is
        // read.
        product->Validate();
        EXPECT_EQ(product->CurrentBasePrice(), row.basePrice) << static_cast<int>(row.price);
        EXPECT_EQ(product->CurrentPrice(), row.basePrice);
    }
}

// One purchase travels the whole chain with no frame between: the upgrade announces its level, the
// discount falls from 1 to 0.9, the base product drops from 10 to 9, and the product built on it
// follows.
TEST_F(ProductTest, ProductFollowsItsModifiersAndItsBase) {
    UpgradeController* upgrade = nullptr;
    ProductController *base = nullptr, *product = nullptr;
    Build(100, [&] {
        upgrade = &AddUpgrade("discount", 1);
        auto& discount = AddModifier(*upgrade, 1, IncreaseMethod::Value, -0.1f);
        base = &Add<ProductController>("Base");
        base->basePrice = 10;
        base->priceModifiers = {&discount};
        product = &Add<ProductController>("Product");
        product->baseProduct = base;
        product->baseProductPriceMethod = BaseProductMethod::CurrentPrice;
    });
    EXPECT_FLOAT_EQ(product->CurrentPrice(), 10);
    upgrade->Upgrade();
    EXPECT_FLOAT_EQ(base->CurrentPrice(), 9);
    EXPECT_FLOAT_EQ(product->CurrentPrice(), 9);
}

// Adding or removing a modifier changes the list and the listening at once, but not the price
// already computed. Code that needs the new price straight away must call Validate itself.
TEST_F(ProductTest, AddedAndRemovedModifiersCountFromTheNextValidate) {
    ProductController* product = nullptr;
    StaticModifierController *plus = nullptr, *times = nullptr, *other = nullptr;
    Build(0, [&] {
        plus = &Fixed("Plus", 2, ModifierType::Add);
        times = &Fixed("Times", 3, ModifierType::Multiply);
        other = &Fixed("Other", 5, ModifierType::Add);
        product = &Add<ProductController>("Product");
        product->basePrice = 10;
        product->priceModifiers = {plus};
    });
    ASSERT_EQ(product->CurrentPrice(), 12);
    product->AddPriceModifier(*times);
    EXPECT_EQ(product->CurrentPrice(), 12);
    times->Validate();  // its announcement recomputes the product, the new modifier last
    // The new modifier is already listened to, though the price has not counted it yet. It runs
    // last, so the price is (10 + 2) * 3 = 36.
    EXPECT_EQ(product->CurrentPrice(), 36);

    product->RemovePriceModifier(*other);  // not in the list
    EXPECT_EQ(product->priceModifiers.size(), 2u);
    product->RemovePriceModifier(*plus);
    EXPECT_EQ(product->CurrentPrice(), 36);
    plus->Validate();  // no longer listened to
    EXPECT_EQ(product->CurrentPrice(), 36);
    product->Validate();
    // Only now does the removed addition drop out: 10 * 3 = 30.
    EXPECT_EQ(product->CurrentPrice(), 30);

    product->ClearPriceModifiers();
    // After the clearing, the product no longer hears this modifier, so its announcement leaves
    // the old 30 in place until the product itself is validated.
    times->Validate();
    EXPECT_EQ(product->CurrentPrice(), 30);
    product->Validate();
    EXPECT_EQ(product->CurrentPrice(), 10);
}
