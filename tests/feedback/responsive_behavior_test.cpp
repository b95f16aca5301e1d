/*
 * Checks when components redraw themselves and what counts as a changed value. Small test
 * components write their callbacks to a shared list of steps, so both the number and the order of
 * calls can be compared. The last tests call the comparison helpers directly, on plain values and
 * on shared pointers.
 */
#include "feedback/responsive_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "feedback/animation_controller.h"
#include "feedback/set_property_utility.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"

namespace {

// Shared by the component tests, which clear it before creating an engine because creating a
// component already adds steps.
std::vector<std::string> steps;

struct Counter : ResponsiveBehavior {
    const host::TypeInfo& Type() const override { return ResponsiveBehavior::StaticType(); }
    float value = 1.f;
    // Logs the value as the redraw sees it, which reveals whether a property was stored before or
    // after the call. std::to_string writes six decimals, so 1 becomes "1.000000".
    void UpdateState() override { steps.push_back("update " + std::to_string(value)); }
};

struct Pose : AnimationController {
    const host::TypeInfo& Type() const override { return AnimationController::StaticType(); }
    void UpdateState() override { steps.push_back("update"); }
    void Rewind() override { steps.push_back("rewind"); }
};

TEST(ResponsiveBehaviorTest, RedrawsAtCreationAndOnlyOnARealChange) {
    steps.clear();
    host::Engine engine;
    auto& counter = engine.CreateObject("Counter").Add<Counter>();
    EXPECT_EQ(steps, (std::vector<std::string>{"update 1.000000"}));
    // Setting an equal value returns false and adds no step.
    EXPECT_FALSE(counter.SetProperty(counter.value, 1.f));
    // The new value is stored before the redraw.
    EXPECT_TRUE(counter.SetProperty(counter.value, 2.f));
    EXPECT_EQ(steps, (std::vector<std::string>{"update 1.000000", "update 2.000000"}));
    counter.value = NAN;
    // NaN never equals itself under ==, so a plain comparison would redraw on each such call. Here
    // NaN over NaN counts as unchanged.
    EXPECT_FALSE(counter.SetProperty(counter.value, NAN));
    counter.SetDirty();
    // Two steps from before plus one from SetDirty, which redraws without a changed value. Writing
    // the field directly added none.
    EXPECT_EQ(steps.size(), 3u);
}

TEST(ResponsiveBehaviorTest, AnAnimationIsRewoundAfterItsFirstRedraw) {
    steps.clear();
    host::Engine engine;
    auto& pose = engine.CreateObject("Pose").Add<Pose>();
    // The order matters: the rewind comes last, so the first redraw cannot overwrite the start
    // pose.
    EXPECT_EQ(steps, (std::vector<std::string>{"update", "rewind"}));
    host::Promise played = pose.Play();
    EXPECT_TRUE(played.IsPending());  // the base starts nothing
}

TEST(SetPropertyUtilityTest, ValuesChangeOnlyWhenTheyDiffer) {
    int i = 3;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(i, 3));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(i, 4));
    EXPECT_EQ(i, 4);
    float f = 0.f;
    // Zero and negative zero compare equal, so this is no change.
    EXPECT_FALSE(SetPropertyUtility::SetStruct(f, -0.f));
    f = NAN;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(f, NAN));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(f, 1.f));
    glm::vec2 v{1.f, NAN};
    // The NaN rule holds for each component of a vector: equal numbers and matching NaNs together
    // mean no change.
    EXPECT_FALSE(SetPropertyUtility::SetStruct(v, glm::vec2(1.f, NAN)));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(v, glm::vec2(1.f, 2.f)));
    EXPECT_EQ(v, glm::vec2(1.f, 2.f));
}

TEST(SetPropertyUtilityTest, ReferencesChangeOnlyWhenTheyDiffer) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(1);
    std::shared_ptr<int> current;
    // Null over null is no change, while going from an object to null below is one.
    EXPECT_FALSE(SetPropertyUtility::SetClass(current, std::shared_ptr<int>()));
    EXPECT_TRUE(SetPropertyUtility::SetClass(current, a));
    EXPECT_FALSE(SetPropertyUtility::SetClass(current, a));
    EXPECT_TRUE(SetPropertyUtility::SetClass(current, b));  // another object, equal contents
    EXPECT_TRUE(SetPropertyUtility::SetClass(current, std::shared_ptr<int>()));
    EXPECT_EQ(current, nullptr);
}

}  // namespace
