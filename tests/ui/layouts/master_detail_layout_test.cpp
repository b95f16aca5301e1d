/*
 * Checks a page with a sliding menu panel, a detail panel and a dimming overlay between them. The
 * tests build the page through one helper, change its state by toggle, property or button, then
 * step frames and compare positions, alpha and raycast blocking. A toggle animates and raises an
 * event, while authored state and the property apply at once and raise none. On a landscape page
 * the menu can stay open beside the detail; a toggle is then only remembered until the page is
 * portrait again.
 */
#include "ui/layouts/master_detail_layout.h"
#include "ui/layouts/master_detail_toggle_button_action.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/tween/tween_engine.h"
#include "host/ui/image.h"
#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"
#include "tests/host/ui/ui_test_support.h"

namespace {

struct MasterDetailTest : ui_testing::PointerTest {
    host::LayoutRect& screen = Box("Screen", *canvas, {0, 0}, {400, 800});
    std::vector<bool> toggles;

    // Builds a page on the 400 by 800 screen. The offsets leave 80 free to the right of the menu
    // and 100 above it, so the menu measures 320 by 700.
    MasterDetailLayout& Page(
        MasterDetailLayout::Style style = MasterDetailLayout::Style::SlideWithContent,
        bool open = false) {
        MasterDetailLayout* made = nullptr;
        // Style, state and offsets are written in the batch that adds the component, before the
        // first frame, so the page comes up in that state.
        engine.Batch([&] {
            host::SceneObject& object = host::CreateUiObject("Page", &screen);
            made = &object.Add<MasterDetailLayout>();
            made->style = style;
            made->m_MenuOpen = open;
            made->m_MasterOffsetRight = 80.f;
            made->m_MasterOffsetTop = 100.f;
            made->m_OnMasterToggle.AddListener(this,
                                               [this](bool value) { toggles.push_back(value); });
        });
        Frame();
        return *made;
    }
    void Seconds(float s) {
        // Counts 60 frames to the second. Rounding keeps a product such as 0.05 * 60 from losing a
        // frame when it falls just under 3.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.f)); ++i) Frame();
    }
};

TEST_F(MasterDetailTest, MakesMissingPanelsInDrawingOrder) {
    MasterDetailLayout& page = Page();
    const host::Transform& own = page.GetTransform();
    // The lookups below index three children, so a wrong count has to stop the test here.
    ASSERT_EQ(own.ChildCount(), 3u);
    EXPECT_EQ(own.Child(0).Owner().Name(), "Detail");
    EXPECT_EQ(own.Child(1).Owner().Name(), "Overlay");
    EXPECT_EQ(own.Child(2).Owner().Name(), "Master");
    auto* dim = page.overlay()->Owner().Get<host::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->Color(), glm::vec4(0.f, 0.f, 0.f, 128.f / 255.f));
    EXPECT_EQ(page.overlayFadeGroup(), page.overlay()->Owner().Get<host::FadeGroup>());
    // The page fills its parent.
    EXPECT_TRUE(ui_testing::Near(host::RectOf(page.Owner())->Size(), {400, 800}));
}

TEST_F(MasterDetailTest, PanelsSitWhereTheMenuStateSays) {
    using Style = MasterDetailLayout::Style;
    struct Case {
        Style style;
        bool open;
        float masterX, detailX, overlayAlpha;
    };
    // A closed menu lies its full width of 320 to the left of the page. Opening brings it to 0,
    // and only the style that slides with the content pushes the detail 320 to the right; the
    // overlay shows in both styles.
    for (const Case& c : {Case{Style::SlideWithContent, false, -320, 0, 0},
                          Case{Style::SlideWithContent, true, 0, 320, 1},
                          Case{Style::SlideOverContent, true, 0, 0, 1},
                          Case{Style::SlideOverContent, false, -320, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " open " << c.open);
        MasterDetailLayout& page = Page(c.style, c.open);
        EXPECT_TRUE(ui_testing::Near(page.master()->Size(), {320, 700}));
        // The menu's top lies 100 below the page's top.
        EXPECT_NEAR(page.master()->WorldCorners()[1].y, 700.f, 1e-3f);
        EXPECT_EQ(page.master()->AnchoredPosition().x, c.masterX);
        EXPECT_EQ(page.detail()->AnchoredPosition().x, c.detailX);
        EXPECT_EQ(page.overlayFadeGroup()->Alpha(), c.overlayAlpha);
        EXPECT_EQ(page.overlayFadeGroup()->BlocksRaycasts(), c.open);
        EXPECT_TRUE(toggles.empty());  // authored state: applied at once, no event
        engine.RemoveNow(page.Owner());
    }
}

TEST_F(MasterDetailTest, ToggleAnimatesOnTheTweenClockAndRaisesTheEvent) {
    for (float speed : {1.f, 2.f}) {
        SCOPED_TRACE(speed);
        host::Tweens().SetGlobalTimeScale(speed);
        toggles.clear();
        MasterDetailLayout& page = Page();
        page.ToggleMenu(true);
        EXPECT_EQ(toggles, std::vector<bool>{true});
        EXPECT_TRUE(page.overlayFadeGroup()->BlocksRaycasts());  // at once
        // The slide lasts 0.2 s of tween time, so half of it takes 0.1 s at speed 1 and 0.05 s at
        // speed 2.
        Seconds(0.1f / speed);
        const float midway = page.master()->AnchoredPosition().x;
        EXPECT_GT(midway, -320.f);
        EXPECT_LT(midway, 0.f);
        EXPECT_EQ(midway, std::round(midway));  // snapped to whole units
        Seconds(0.1f / speed);
        EXPECT_EQ(page.master()->AnchoredPosition().x, 0.f);
        EXPECT_EQ(page.detail()->AnchoredPosition().x, 320.f);
        EXPECT_EQ(page.overlayFadeGroup()->Alpha(), 1.f);

        // Without an argument the call flips the current state, here from open to closed.
        page.ToggleMenu();
        EXPECT_FALSE(page.overlayFadeGroup()->BlocksRaycasts());  // not when the fade ends
        EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
        Seconds(0.2f / speed);
        EXPECT_EQ(page.master()->AnchoredPosition().x, -320.f);

        // Through the property: at once, no event.
        page.SetMenuOpen(true);
        EXPECT_EQ(page.master()->AnchoredPosition().x, 0.f);
        // Still the two events from the toggles.
        EXPECT_EQ(toggles.size(), 2u);
        engine.RemoveNow(page.Owner());
    }
}

TEST_F(MasterDetailTest, TheToggleButtonOpensTheMenuWhoseOverlayThenTakesTheTaps) {
    // In this style the detail stays in place when the menu opens, so the second tap hits the same
    // point over the button.
    MasterDetailLayout& page = Page(MasterDetailLayout::Style::SlideOverContent);
    host::Image& image = Panel("Menu", *page.detail(), {350, -100}, {50, 100});
    // Anchored to the detail's top left corner, the button covers x 350 to 400 and y 700 to 800 of
    // the page, with the tap at its centre.
    host::RectOf(image.Owner())
        ->SetPlacement({0.f, 1.f}, {0.f, 1.f}, {350.f, -100.f}, {50.f, 100.f});
    auto& button = image.Owner().Add<host::Button>();
    int presses = 0;
    button.onClick.AddListener(this, [&] { ++presses; });
    engine.Batch([&] { image.Owner().Add<MasterDetailToggleButtonAction>().layout = &page; });
    Frame();
    Tap({375, 750});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(page.menuOpen());
    EXPECT_EQ(toggles, std::vector<bool>{true});
    // Longer than the 0.2 s slide, so the menu is at rest. It ends at x 320, which leaves the tap
    // at 375 on the overlay beside it.
    Seconds(0.3f);
    Tap({375, 750});
    EXPECT_EQ(presses, 1);  // the overlay took it
    EXPECT_TRUE(page.menuOpen());
}

TEST_F(MasterDetailTest, ALandscapePageCanKeepItsMenuOpenBesideTheDetail) {
    // The square size is the boundary case: equal width and height count as landscape.
    for (glm::vec2 size : {glm::vec2(800, 400), glm::vec2(500, 500)}) {
        SCOPED_TRACE(size.x);
        screen.SetSize(size);
        MasterDetailLayout& page = Page();
        EXPECT_TRUE(page.IsLandscape());
        page.SetAlwaysOpenedOnLandscape(true);
        // The page is split 40 to 60 in place of the fixed offset: 320 and 480 of 800, or 200 and
        // 300 of 500.
        EXPECT_NEAR(page.master()->Size().x, 0.4f * size.x, 1e-3f);
        EXPECT_NEAR(page.detail()->Size().x, 0.6f * size.x, 1e-3f);
        EXPECT_EQ(page.master()->AnchoredPosition().x, 0.f);
        // Nothing is covered when the panels lie side by side, so the overlay stays clear even
        // with the menu showing.
        EXPECT_EQ(page.overlayFadeGroup()->Alpha(), 0.f);

        page.ToggleMenu();
        Seconds(0.3f);
        EXPECT_TRUE(page.menuOpen());  // recorded, nothing else
        EXPECT_TRUE(toggles.empty());
        EXPECT_EQ(page.master()->AnchoredPosition().x, 0.f);

        // Back in portrait the recorded state applies.
        screen.SetSize({400, 800});
        Frame();
        EXPECT_EQ(page.master()->AnchoredPosition().x, 0.f);
        // The split is gone and the offset counts again: 400 - 80 = 320, by which the open menu
        // pushes the detail.
        EXPECT_EQ(page.detail()->AnchoredPosition().x, 320.f);
        EXPECT_TRUE(page.overlayFadeGroup()->BlocksRaycasts());
        engine.RemoveNow(page.Owner());
    }
}

}  // namespace
