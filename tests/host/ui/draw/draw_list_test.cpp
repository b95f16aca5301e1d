/*
 * Checks the draw lists that canvases build each frame: which items they hold, in what order, and
 * with what position, colour, alpha and clip. The tests lay out images, labels and shapes on a HUD
 * canvas, run engine.Frame() and then read the list, because changes reach it only when it is
 * rebuilt. Items hold positions in local units with a transform to the screen, or to the world for
 * a world-space canvas; Corner() gives the transformed result.
 */
#include "host/ui/draw/draw_list.h"

#include <gtest/gtest.h>

#include "host/core/resources.h"
#include "host/ui/canvas_scaler.h"
#include "host/ui/clip_rect.h"
#include "host/ui/fade_group.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "host/ui/ui_system.h"
#include "host/ui/vector_shape.h"
#include "host/view/camera.h"
#include "tests/host/ui/ui_test_support.h"

using host::DrawItem;
using host::DrawKind;
using host::LayoutRect;
using ui_testing::Near;

namespace {

struct DrawListTest : ui_testing::UiTest {
    // Initialised in declaration order after the UiTest base, whose MakeCanvas it calls; root
    // needs canvas and must stay below it.
    host::Canvas& canvas = MakeCanvas("HUD");
    LayoutRect& root = RectOf(canvas);

    const std::vector<DrawItem>& Items() { return canvas.Drawn().items; }
    // A child of `parent` at a corner, in canvas units from the parent's bottom left.
    template <class T>
    T& Add(const std::string& name, LayoutRect& parent, glm::vec2 at, glm::vec2 size) {
        LayoutRect& rect = Box(name, &parent, size);
        rect.SetAnchoredPosition(at);
        return rect.Owner().Add<T>();
    }
};

TEST_F(DrawListTest, AHudShowsWhatAPlayerSeesWhereTheySeeIt) {
    host::GetInput(engine).SetScreenSize({540.f, 960.f});
    canvas.Owner().Add<host::CanvasScaler>();  // half the reference: everything at half size
    // At scale 0.5 the panel's (0, 1720) to (1080, 1920) becomes (0, 860) to (540, 960) in pixels,
    // the ring's corner (440, 860) becomes (220, 430), and the label's left inset of 40 becomes
    // 20.
    auto& panel = Add<host::Image>("Panel", root, {0.f, 1720.f}, {1080.f, 200.f});
    panel.SetColor({0.f, 0.f, 0.f, 0.5f});
    auto& money = Add<host::Label>("Money", RectOf(panel), {40.f, 40.f}, {600.f, 120.f});
    money.SetText("Coins: 12");
    money.SetAlignment(host::TextAlignment::Left);
    auto& ring = Add<host::VectorShape>("Ring", root, {440.f, 860.f}, {200.f, 200.f});
    ring.SetKind(host::VectorShape::Kind::Ring);
    ring.SetThickness(12.f);
    ring.SetFillColor({1.f, 0.f, 0.f, 1.f});
    engine.Frame();

    ASSERT_EQ(Items().size(), 3u);
    const DrawItem& quad = Items()[0];
    EXPECT_EQ(quad.kind, DrawKind::Quad);
    EXPECT_EQ(quad.source, &panel);
    EXPECT_EQ(quad.texture, 0u);
    EXPECT_TRUE(Near(quad.Corner(0), {0.f, 860.f}));  // screen pixels
    EXPECT_TRUE(Near(quad.Corner(2), {540.f, 960.f}));
    EXPECT_EQ(quad.DrawnColor(), glm::vec4(0.f, 0.f, 0.f, 0.5f));

    const DrawItem& text = Items()[1];
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(canvas.Drawn().TextOf(text), "Coins: 12");
    // Text items share one glyph array and point into it by firstGlyph. The pen is in the item's
    // local units, so it needs the item's transform to compare with pixels.
    const host::PlacedGlyph& first = canvas.Drawn().glyphs[text.firstGlyph];
    EXPECT_NEAR(glm::vec2(text.transform * glm::vec4(first.pen, 0.f, 1.f)).x, 20.f, 1e-3f);

    const DrawItem& shape = Items()[2];
    EXPECT_EQ(shape.kind, DrawKind::Shape);
    EXPECT_EQ(shape.shape, host::ShapeKind::Ring);
    // Thickness stays in canvas units, 12 and not 6, unlike the corners below.
    EXPECT_EQ(shape.thickness, 12.f);
    EXPECT_TRUE(Near(shape.Corner(0), {220.f, 430.f}));
    EXPECT_TRUE(Near(shape.Corner(2), {320.f, 530.f}));

    // Changes show in the next frame's list, a widget's state tint too.
    money.SetText("Coins: 13");
    ring.Owner().SetActive(false);
    // Tint multiplies the colour: alpha 0.5 * 0.5 = 0.25, with black staying black.
    panel.SetTint({0.5f, 0.5f, 0.5f, 0.5f});
    engine.Frame();
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(canvas.Drawn().TextOf(Items()[1]), "Coins: 13");
    EXPECT_EQ(Items()[0].DrawnColor(), glm::vec4(0.f, 0.f, 0.f, 0.25f));
}

TEST_F(DrawListTest, FadeGroupsMultiplyDownTheTreeAndAnInvisibleOneHidesItsPart) {
    auto& popup = Add<host::Image>("Popup", root, {0.f, 0.f}, {500.f, 500.f});
    auto& row = Add<host::Image>("Row", RectOf(popup), {0.f, 0.f}, {500.f, 100.f});
    auto& icon = Add<host::Image>("Icon", RectOf(row), {0.f, 0.f}, {50.f, 50.f});
    icon.SetColor({1.f, 1.f, 1.f, 0.5f});
    auto& outer = popup.Owner().Add<host::FadeGroup>();
    auto& middle = row.Owner().Add<host::FadeGroup>();
    auto& inner = icon.Owner().Add<host::FadeGroup>();
    // Alphas multiply on the way down: popup 0.5, row 0.5 * 0.5 = 0.25, icon 0.25 * 0.8 = 0.2. The
    // icon's own colour alpha of 0.5 comes on top only in DrawnColor, 0.2 * 0.5 = 0.1.
    outer.SetAlpha(0.5f);
    middle.SetAlpha(0.5f);
    inner.SetAlpha(0.8f);
    engine.Frame();
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_FLOAT_EQ(Items()[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(Items()[1].alpha, 0.25f);
    EXPECT_FLOAT_EQ(Items()[2].alpha, 0.2f);
    EXPECT_FLOAT_EQ(Items()[2].DrawnColor().w, 0.1f);
    EXPECT_FLOAT_EQ(host::FadeGroup::EffectiveAlpha(icon.Owner()), 0.2f);

    inner.SetIgnoreParentGroups(true);
    // A walk that stopped at the invisible row would lose the icon, which now has its own 0.8
    // alone.
    middle.SetAlpha(0.f);  // the row goes; the icon ignores the groups above it
    engine.Frame();
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[1].source, &icon);
    EXPECT_FLOAT_EQ(Items()[1].alpha, 0.8f);
}

TEST_F(DrawListTest, ClipRectanglesClipTheirDescendants) {
    LayoutRect& viewport = Box("Viewport", &root, {300.f, 300.f});
    viewport.SetAnchoredPosition({100.f, 100.f});
    viewport.Owner().Add<host::ClipRect>();
    // The viewport covers x 100 to 400 and this one 350 to 450, so they meet in 350 to 400. It is
    // made before Inside, which puts Across first in the list.
    LayoutRect& inner = Box("Inner", &viewport, {100.f, 300.f});
    inner.SetAnchoredPosition({250.f, 0.f});  // half outside the viewport
    inner.Owner().Add<host::ClipRect>();
    auto& inside = Add<host::Image>("Inside", viewport, {10.f, 10.f}, {50.f, 50.f});
    Add<host::Image>("Outside", viewport, {400.f, 10.f}, {50.f, 50.f});
    auto& across = Add<host::Image>("Across", inner, {0.f, 0.f}, {100.f, 100.f});
    engine.Frame();
    ASSERT_EQ(Items().size(), 2u);  // the one outside is not drawn at all
    EXPECT_EQ(Items()[0].source, &across);
    EXPECT_TRUE(Items()[0].clipped);
    EXPECT_EQ(Items()[0].clip, glm::vec4(350.f, 100.f, 400.f, 400.f));  // nested clips meet
    EXPECT_EQ(Items()[1].source, &inside);
    EXPECT_EQ(Items()[1].clip, glm::vec4(100.f, 100.f, 400.f, 400.f));
}

TEST_F(DrawListTest, CanvasesDrawInSortingOrderAndAWorldSpaceCanvasDrawsInTheWorld) {
    host::Canvas& world = MakeCanvas("World", -5);
    // Set before the rect's size, scale and position, which the screen would otherwise drive.
    world.SetRenderMode(host::Canvas::RenderMode::WorldSpace);
    LayoutRect& worldRoot = RectOf(world);
    worldRoot.SetSize({200.f, 100.f});
    worldRoot.SetLocalScale(glm::vec3(0.01f));
    worldRoot.SetPosition({0.f, 2.f, 10.f});
    Add<host::Image>("Sign", worldRoot, {0.f, 0.f}, {200.f, 100.f});
    Add<host::Image>("Hud", root, {0.f, 0.f}, {10.f, 10.f});
    engine.Frame();

    const auto& canvases = host::UiSystem::Current().Canvases();
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0], &world);
    const host::DrawList& list = world.Drawn();
    EXPECT_TRUE(list.worldSpace);
    ASSERT_EQ(list.items.size(), 1u);
    // 200 by 100 units at 0.01 are 2 by 1 in the world; centred on (0, 2, 10), the top right
    // corner is (1, 2.5, 10).
    const glm::vec3 corner = list.items[0].transform * glm::vec4(list.items[0].max, 0.f, 1.f);
    EXPECT_TRUE(Near(corner, {1.f, 2.5f, 10.f}));
    EXPECT_FALSE(canvas.Drawn().worldSpace);
}

TEST_F(DrawListTest, GroupsAndClipRectanglesAddedOrTakenAwayShowInTheNextFrame) {
    auto& panel = Add<host::Image>("Panel", root, {100.f, 100.f}, {200.f, 200.f});
    // The icon spans x 250 to 350 and so crosses the panel's right edge at 300.
    auto& icon = Add<host::Image>("Icon", RectOf(panel), {150.f, 0.f}, {100.f, 100.f});
    engine.Frame();
    // Runs a frame first, so each call sees the change made just before it. It returns a copy, as
    // the next frame rebuilds the list, and uses EXPECT because ASSERT needs a function returning
    // void.
    const auto iconItem = [&] {
        engine.Frame();
        EXPECT_EQ(Items().size(), 2u);
        EXPECT_EQ(Items().back().source, &icon);
        return Items().back();
    };
    auto& group = panel.Owner().Add<host::FadeGroup>();
    group.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(iconItem().alpha, 0.5f);
    auto& clip = panel.Owner().Add<host::ClipRect>();
    EXPECT_EQ(iconItem().clip, glm::vec4(100.f, 100.f, 300.f, 300.f));
    group.SetEnabled(false);
    EXPECT_FLOAT_EQ(iconItem().alpha, 1.f);
    EXPECT_TRUE(iconItem().clipped);
    engine.RemoveNow(clip);
    EXPECT_FALSE(iconItem().clipped);
}

// An overlay canvas draws in screen pixels wherever its object hangs; a canvas nested in it,
// where its tree puts it in the outer one's.
TEST_F(DrawListTest, CanvasesBelowOtherObjectsDrawWhereTheirTreePutsThem) {
    host::SceneObject& holder = engine.CreateObject("Holder");
    // None of this may show: the dot stays at (10, 20) although its holder is moved and doubled in
    // size.
    holder.GetTransform().SetPosition({500.f, -70.f, 3.f});
    holder.GetTransform().SetLocalScale(glm::vec3(2.f));
    root.SetParent(&holder.GetTransform(), false);
    auto& dot = Add<host::VectorShape>("Dot", root, {10.f, 20.f}, {30.f, 40.f});
    LayoutRect& inset = Box("Inset", &root, {500.f, 500.f});
    inset.SetAnchoredPosition({100.f, 200.f});
    inset.SetLocalScale(glm::vec3(0.5f));
    host::Canvas& nested = inset.Owner().Add<host::Canvas>();
    // The inset's corner at (100, 200) and its scale of 0.5 put the badge at 100 + 40 * 0.5 = 120
    // and 200 + 60 * 0.5 = 230, and make it 10 units wide.
    Add<host::Image>("Badge", inset, {40.f, 60.f}, {20.f, 20.f});
    engine.Frame();

    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].source, &dot);
    EXPECT_TRUE(Near(Items()[0].Corner(0), {10.f, 20.f}));
    EXPECT_TRUE(Near(Items()[0].Corner(2), {40.f, 60.f}));
    ASSERT_EQ(nested.Drawn().items.size(), 1u);
    EXPECT_TRUE(Near(nested.Drawn().items[0].Corner(0), {120.f, 230.f}));
    EXPECT_TRUE(Near(nested.Drawn().items[0].Corner(2), {130.f, 240.f}));
}

TEST_F(DrawListTest, SteadyFramesRebuildTheSameList) {
    auto& label = Add<host::Label>("Label", root, {0.f, 0.f}, {400.f, 100.f});
    label.SetText("Same");
    engine.Frame();
    // A copy, since Items() refers to the live list. Comparing glyph counts would catch glyphs
    // piling up from frame to frame.
    const std::vector<DrawItem> before = Items();
    const size_t glyphs = canvas.Drawn().glyphs.size();
    engine.Frame();
    ASSERT_EQ(Items().size(), before.size());
    EXPECT_EQ(canvas.Drawn().glyphs.size(), glyphs);
    EXPECT_EQ(Items()[0].transform, before[0].transform);
}

}  // namespace

// A headless run that draws nothing may skip the draw lists; the layout pass still runs, and
// turning them back on shows the UI as it is now.
TEST_F(DrawListTest, DrawListsCanBeSkippedWhileTheLayoutGoesOn) {
    auto& ring = Add<host::VectorShape>("Ring", root, {0.f, 0.f}, {200.f, 200.f});
    engine.Frame();
    ASSERT_EQ(Items().size(), 1u);
    host::UiSystem::Current().SetDrawListsEnabled(false);
    // Made while lists are off, so it joins only when they are back; until then the old list with
    // the ring alone stays readable.
    Add<host::VectorShape>("Dot", root, {0.f, 0.f}, {20.f, 20.f});
    RectOf(ring).SetSizeDelta({300.f, 300.f});
    engine.Frame();
    EXPECT_EQ(Items().size(), 1u);
    EXPECT_EQ(RectOf(ring).Size(), glm::vec2(300.f, 300.f));
    host::UiSystem::Current().SetDrawListsEnabled(true);
    engine.Frame();
    EXPECT_EQ(Items().size(), 2u);
}
