/*
 * Builds a panel, a row inside it and a text inside the row, with a fade group on the outer two,
 * and checks what reaches the text. Effective values are asked for an object and combine the
 * groups from there upwards, so changing either group changes the text's result.
 */
#include "host/ui/fade_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/ui/label.h"
#include "host/ui/ui_object.h"

namespace {

struct FadeGroupTest : ::testing::Test {
    // Members are built in the order written, so the engine must come first and each parent before
    // its child.
    host::Engine engine;
    host::SceneObject& panel = host::CreateUiObject("Panel");
    host::SceneObject& row = host::CreateUiObject("Row", &panel.GetTransform());
    host::SceneObject& text = host::CreateUiObject("Text", &row.GetTransform());
    host::FadeGroup& outer = panel.Add<host::FadeGroup>();
    host::FadeGroup& inner = row.Add<host::FadeGroup>();
};

TEST_F(FadeGroupTest, NestedGroupsCombineUnlessOneIgnoresItsParents) {
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    outer.SetInteractable(false);
    inner.SetBlocksRaycasts(false);
    // 0.5 * 0.5 is exact in binary, so an exact comparison works. For the two flags, a single
    // false on the way up is enough.
    EXPECT_EQ(host::FadeGroup::EffectiveAlpha(text), 0.25f);
    EXPECT_FALSE(host::FadeGroup::EffectiveInteractable(text));
    EXPECT_FALSE(host::FadeGroup::EffectiveBlocksRaycasts(text));
    // The row's setting works downwards, so the panel above it still blocks.
    EXPECT_TRUE(host::FadeGroup::EffectiveBlocksRaycasts(panel));

    inner.SetIgnoreParentGroups(true);
    EXPECT_EQ(host::FadeGroup::EffectiveAlpha(text), 0.5f);
    EXPECT_TRUE(host::FadeGroup::EffectiveInteractable(text));

    inner.SetEnabled(false);  // a disabled group counts for nothing, and hides nothing above
    EXPECT_EQ(host::FadeGroup::EffectiveAlpha(text), 0.5f);
    // Alpha is 0.5 with either group alone, so this flag is what shows that the outer group counts
    // again.
    EXPECT_FALSE(host::FadeGroup::EffectiveInteractable(text));
}

TEST_F(FadeGroupTest, AlphaStaysBetweenZeroAndOne) {
    // Pairs of the value set and the value kept. NaN fails every ordered comparison, so it needs
    // its own outcome, which is 0.
    const float cases[][2] = {{-1.f, 0.f}, {2.f, 1.f}, {0.3f, 0.3f}, {NAN, 0.f}};
    for (const auto& c : cases) {
        outer.SetAlpha(c[0]);
        EXPECT_EQ(outer.Alpha(), c[1]) << c[0];
    }
}

TEST_F(FadeGroupTest, ALabelIsDrawnThroughTheGroupsOverIt) {
    auto& label = text.Add<host::Label>();
    label.SetText("Go!");
    label.SetColor({1.f, 1.f, 1.f, 0.8f});
    outer.SetAlpha(0.5f);
    EXPECT_EQ(label.Text(), "Go!");
    // 0.8 * 0.5 gives 0.4, within rounding. The groups scale the alpha and leave the colour
    // channels alone.
    EXPECT_FLOAT_EQ(label.DrawnColor().w, 0.4f);
    EXPECT_EQ(label.DrawnColor().x, 1.f);
}

}  // namespace
