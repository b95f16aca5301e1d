/*
 * Checks how canvases size themselves to the screen, keep their graphics in drawing order and sort
 * among each other. The tests change the object tree and read Graphics() straight away, with no
 * engine frame in between, so the list has to take in pending changes when it is read. Depth()
 * must agree with it: a graphic's index in its canvas's list, or -1 once it is in none. One long
 * test compares the list with an order worked out independently from the tree.
 */
#include "host/ui/canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/ui/canvas_scaler.h"
#include "host/ui/fade_group.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "host/ui/ui_system.h"
#include "host/ui/vector_shape.h"
#include "tests/host/ui/ui_test_support.h"

using host::Canvas;
using host::LayoutRect;
using host::SceneObject;
using ui_testing::Near;

namespace {

struct CanvasTest : ui_testing::UiTest {
    // Joins the owners' names in list order; single-letter names keep results such as "BCA"
    // readable, and "" means an empty list.
    std::string Order(Canvas& canvas) {
        std::string names;
        for (const host::Graphic* g : canvas.Graphics()) names += g->Owner().Name();
        return names;
    }
};

TEST_F(CanvasTest, ARootCanvasFollowsTheScreenThroughItsScaler) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& scaler = canvas.Owner().Add<host::CanvasScaler>();
    LayoutRect& rect = RectOf(canvas);
    EXPECT_TRUE(Near(rect.Size(), {1080, 1920}));
    EXPECT_TRUE(Near(rect.Position(), {540, 960, 0}));

    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 size;
    };
    // With a 1080 by 1920 reference, a 1080 by 1080 screen has ratios 1 and 0.5625. Match 0 takes
    // the width's, match 1 the height's, and 0.5 blends their logarithms: sqrt(1 * 0.5625) = 0.75.
    // The canvas size is the screen over the scale, so 1080 / 0.75 = 1440.
    const Case cases[] = {
        {{540, 960}, 0.f, 0.5f, {1080, 1920}},       // half the reference: half the scale
        {{1080, 1080}, 1.f, 0.5625f, {1920, 1920}},  // matching the height
        {{1080, 1080}, 0.5f, 0.75f, {1440, 1440}},   // a blend in powers of two
        {{2160, 960}, 0.5f, 1.f, {2160, 960}},       // twice as wide, half as high
    };
    for (const Case& c : cases) {
        host::GetInput(engine).SetScreenSize(c.screen);
        scaler.matchWidthOrHeight = c.match;
        engine.Frame();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        EXPECT_TRUE(Near(rect.Size(), c.size));
        // The rect lies in screen pixels, centred on the screen, while its size stays in canvas
        // units; the scale joins the two.
        EXPECT_TRUE(Near(rect.Position(), {c.screen * 0.5f, 0.f}));
        EXPECT_TRUE(Near(rect.LossyScale(), glm::vec3(c.scale)));
    }
    EXPECT_EQ(rect.Driven(), host::DrivenProperties::All);
}

TEST_F(CanvasTest, UiBelowACanvasFollowsAScreenResize) {
    Canvas& canvas = MakeCanvas("Canvas");
    LayoutRect& bar = Rect("Bar", &RectOf(canvas));
    bar.SetPivot({0.5f, 1.f});
    // The anchors span the full top edge, so the width follows the canvas with 0 added, and the
    // pivot at the top makes the 100 units hang down from it.
    bar.SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 100});  // a strip along the top
    host::GetInput(engine).SetScreenSize({720.f, 1280.f});
    engine.Frame();
    EXPECT_TRUE(Near(bar.Size(), {720, 100}));
    EXPECT_TRUE(Near(bar.WorldCorners()[1], {0, 1280, 0}));
}

TEST_F(CanvasTest, GraphicsAreKeptInDrawingOrderAsTheTreeChanges) {
    Canvas& canvas = MakeCanvas("Canvas");
    LayoutRect& root = RectOf(canvas);
    auto& a = Rect("A", &root).Owner().Add<host::Image>();
    auto& b = Rect("B", &root).Owner().Add<host::Label>();
    auto& c = Rect("C", &RectOf(b)).Owner().Add<host::VectorShape>();
    EXPECT_EQ(Order(canvas), "ABC");
    EXPECT_EQ(a.GetCanvas(), &canvas);
    EXPECT_EQ(c.Depth(), 2);

    RectOf(b).SetAsFirstSibling();
    EXPECT_EQ(Order(canvas), "BCA");
    c.SetEnabled(false);
    EXPECT_EQ(Order(canvas), "BA");
    EXPECT_EQ(c.GetCanvas(), nullptr);
    EXPECT_EQ(c.Depth(), -1);
    c.SetEnabled(true);
    // Deactivating B's object takes C out too, as C lies below it though it is itself still
    // enabled.
    b.Owner().SetActive(false);
    EXPECT_EQ(Order(canvas), "A");
    b.Owner().SetActive(true);

    // Moved to another canvas, and a nested canvas keeping its own graphics.
    Canvas& other = MakeCanvas("Other", 1);
    RectOf(a).SetParent(&RectOf(other), false);
    EXPECT_EQ(Order(canvas), "BC");
    EXPECT_EQ(Order(other), "A");
    EXPECT_EQ(a.GetCanvas(), &other);
    // The nested canvas sits on B's own object, so it takes B's graphic as well as C below it;
    // removing it hands both back to the outer canvas.
    auto& nested = RectOf(b).Owner().Add<Canvas>();
    EXPECT_EQ(Order(canvas), "");
    EXPECT_EQ(Order(nested), "BC");
    EXPECT_FALSE(nested.IsRootCanvas());
    engine.RemoveNow(nested);
    EXPECT_EQ(Order(canvas), "BC");
    EXPECT_EQ(b.GetCanvas(), &canvas);

    engine.RemoveNow(RectOf(c).Owner());
    EXPECT_EQ(Order(canvas), "B");
}

TEST_F(CanvasTest, GraphicsThatLeaveTakeNoOrderOrDepthFromTheRest) {
    Canvas& canvas = MakeCanvas("Canvas");
    LayoutRect& root = RectOf(canvas);
    Rect("A", &root).Owner().Add<host::Image>();
    auto& b = Rect("B", &root).Owner().Add<host::Image>();
    auto& c = Rect("C", &root).Owner().Add<host::Image>();
    auto& d = Rect("D", &root).Owner().Add<host::Image>();
    EXPECT_EQ(Order(canvas), "ABCD");
    // Parked as a pool parks: under an inactive holder; and one more disabled.
    SceneObject& holder = engine.CreateObject("Pool");
    holder.SetActive(false);
    // B leaves the canvas's tree while D stays in it disabled; both must drop out, and C's depth
    // closes up from 2 to 1.
    RectOf(b).SetParent(&holder.GetTransform(), false);
    d.SetEnabled(false);
    EXPECT_EQ(Order(canvas), "AC");
    EXPECT_EQ(c.Depth(), 1);
    EXPECT_EQ(b.Depth(), -1);
    RectOf(b).SetParent(&root, false);
    RectOf(b).SetAsFirstSibling();
    EXPECT_EQ(Order(canvas), "BAC");
    EXPECT_EQ(c.Depth(), 2);
}

// The drawing order worked out from the tree: depth first, an object's graphics before its
// children's, nothing of an inactive object, nested canvases keeping their own.
void DrawingOrder(const SceneObject& object, bool top, std::vector<const host::Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    // top exempts the canvas the walk starts from, which would otherwise stop at its own Canvas. A
    // disabled nested canvas does not stop it, so its graphics count for the outer one.
    if (const auto* nested = object.Get<Canvas>(); !top && nested && nested->ActiveAndEnabled())
        return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const host::Graphic*>(&object.ComponentAt(i));
        if (graphic && graphic->ActiveAndEnabled()) out.push_back(graphic);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) DrawingOrder(object.Child(i), false, out);
}

TEST_F(CanvasTest, GraphicsThatComeAndGoTakeTheirPlacesInDrawingOrderAndFade) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Rows of reticle-like items (a ring on the item, two on its content); one row fades, one
    // holds a nested canvas.
    std::vector<SceneObject*> objects;
    std::vector<host::Graphic*> graphics;
    for (int row = 0; row < 4; ++row) {
        LayoutRect& rowRect = Rect("Row", &RectOf(canvas));
        if (row == 1) rowRect.Owner().Add<host::FadeGroup>().SetAlpha(0.5f);
        if (row == 2) rowRect.Owner().Add<Canvas>();
        objects.push_back(&rowRect.Owner());
        for (int item = 0; item < 5; ++item) {
            LayoutRect& itemRect = Rect("Item", &rowRect);
            LayoutRect& content = Rect("Content", &itemRect);
            graphics.push_back(&itemRect.Owner().Add<host::VectorShape>());
            graphics.push_back(&content.Owner().Add<host::VectorShape>());
            graphics.push_back(&content.Owner().Add<host::Image>());
            objects.push_back(&itemRect.Owner());
            objects.push_back(&content.Owner());
        }
    }
    // The fixed seed makes each run repeat the same changes, so a failing step number can be
    // reproduced.
    std::mt19937 random(11);
    for (int step = 0; step < 400; ++step) {
        // A few changes between reads, as a frame makes them.
        for (int change = 0; change < 3; ++change) {
            if (random() % 2 == 0) {
                SceneObject& o = *objects[random() % objects.size()];
                // Flips the object's own flag even below an inactive parent, where the list
                // changes only once the parent is active again.
                o.SetActive(!o.ActiveSelf());
            } else {
                host::Graphic& g = *graphics[random() % graphics.size()];
                g.SetEnabled(!g.Enabled());
            }
        }
        std::vector<const host::Graphic*> expected;
        DrawingOrder(canvas.Owner(), true, expected);
        const std::vector<host::Graphic*>& listed = canvas.Graphics();
        ASSERT_EQ(std::vector<const host::Graphic*>(listed.begin(), listed.end()), expected)
            << "step " << step;
        for (size_t i = 0; i < listed.size(); ++i)
            ASSERT_EQ(listed[i]->Depth(), static_cast<int>(i));
        // Builds the draw lists without a full frame. Fades are then checked against the alpha
        // worked out from the tree: 0.5 in the second row, 1 elsewhere.
        host::UiSystem::Current().Update();
        for (const host::DrawItem& item : canvas.Drawn().items) {
            ASSERT_FLOAT_EQ(item.alpha, host::FadeGroup::EffectiveAlpha(item.source->Owner()))
                << "step " << step;
        }
    }
}

TEST_F(CanvasTest, CanvasesGoBackToFrontBySortingOrder) {
    // Made in neither sorted nor reverse order, so creation order cannot pass for sorting.
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", -1);
    Canvas& middle = MakeCanvas("Middle", 0);
    host::UiSystem& ui = host::UiSystem::Current();
    EXPECT_EQ(ui.Canvases(), (std::vector<Canvas*>{&bottom, &middle, &top}));
    bottom.sortingOrder = 10;  // a plain field: the next look sorts again
    EXPECT_EQ(ui.Canvases(), (std::vector<Canvas*>{&middle, &top, &bottom}));
    middle.SetEnabled(false);
    EXPECT_EQ(ui.Canvases(), (std::vector<Canvas*>{&top, &bottom}));
}

}  // namespace
