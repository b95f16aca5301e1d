/*
 * Builds a small canvas tree, runs one frame and checks the JSON that the debug dump gives for it.
 * Values are read by child index, so the order in which the objects are created is part of what
 * the test expects.
 */
#include <gtest/gtest.h>

#include "host/core/debug_dump.h"
#include "host/ui/fade_group.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "tests/host/ui/ui_test_support.h"

namespace {

struct UiDumpTest : ui_testing::UiTest {};

TEST_F(UiDumpTest, ShowsEachRootCanvasAsATreeWithRectanglesAndTexts) {
    host::Canvas& canvas = MakeCanvas("Hud", 3);
    host::LayoutRect& counter = Box("Counter", &RectOf(canvas), {200.f, 80.f});
    counter.SetAnchoredPosition({40.f, 1800.f});
    counter.Owner().Add<host::Image>();
    host::LayoutRect& text = Rect("Text", &counter);
    text.Owner().Add<host::Label>().SetText("1.2K");
    counter.Owner().Add<host::FadeGroup>().SetAlpha(0.5f);
    Box("Nested", &RectOf(canvas), {10.f, 10.f}).Owner().Add<host::Canvas>();
    engine.Frame(1.f / 60.f);

    const host::Json ui = host::DebugDump::Capture()["services"]["ui"];
    // An assertion that stops the test, because the next line takes element 0.
    ASSERT_EQ(ui["canvases"].size(), 1u) << "a nested canvas shows inside its root's tree";
    const host::Json& hud = ui["canvases"][0];
    EXPECT_EQ(hud["path"], "Hud");
    EXPECT_EQ(hud["sortingOrder"], 3);
    EXPECT_EQ(hud["tree"]["rect"], host::Json::parse("[0, 0, 1080, 1920]"));
    const host::Json& shown = hud["tree"]["children"][0];
    EXPECT_EQ(shown["name"], "Counter");
    // Rectangles are listed as x, y, width, height, measured from the bottom left of the screen.
    EXPECT_EQ(shown["rect"], host::Json::parse("[40, 1800, 200, 80]"));
    // Components come in the order they were added; the rectangle is not listed among them.
    EXPECT_EQ(shown["components"], host::Json::parse(R"(["Image", "FadeGroup"])"));
    EXPECT_EQ(shown["alpha"], 0.5);
    EXPECT_EQ(shown["children"][0]["text"], "1.2K");
    EXPECT_EQ(hud["tree"]["children"][1]["components"][0], "Canvas");
}

}  // namespace
