/*
 * Builds a strip of three toggles with matching panels and checks that exactly one pair is on at a
 * time. Buttons are created first, since the strip collects them with UpdateButtons, and one frame
 * is run before any test body starts. Taps then go through the pointer support, and Shown
 * condenses the result into one string to compare.
 */
#include "ui/tabs/tabs_controller.h"

#include <gtest/gtest.h>

#include "host/ui/widgets/toggle.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

// Three tabs side by side along the bottom, three panels above them.
struct TabsTest : ui_testing::PointerTest {
    host::LayoutRect& tabs = Box("Tabs", *canvas, {0, 0}, {900, 100});
    host::LayoutRect& content = Box("Content", *canvas, {0, 200}, {900, 900});
    std::vector<TabButtonController*> buttons;
    TabsController* strip = nullptr;

    TabsTest() {
        for (int i = 0; i < 3; ++i) {
            host::Image& tab = Panel("Tab" + std::to_string(i), tabs, {300.f * i, 0}, {300, 100});
            engine.Batch([&] {
                auto& button = tab.Owner().Add<TabButtonController>();
                button.toggle = &tab.Owner().Add<host::Toggle>();
                buttons.push_back(&button);
            });
            Box("Panel" + std::to_string(i), content, {0, 0}, {900, 900});
        }
        engine.Batch([&] {
            strip = &engine.CreateObject("Strip").Add<TabsController>();
            strip->tabs = &tabs.Owner();
            strip->content = &content.Owner();
            strip->UpdateButtons();
            // Set inside the batch, so the strip's creation step already finds the middle tab
            // selected.
            strip->selectedIndex = 1;
        });
        Frame();
    }
    // Which toggles are on and which panels are shown, as "010/010".
    std::string Shown() const {
        std::string out;
        for (auto* b : buttons) out += b->IsOn() ? '1' : '0';
        out += '/';
        for (size_t i = 0; i < 3; ++i) out += content.Owner().Child(i).ActiveSelf() ? '1' : '0';
        return out;
    }
};

TEST_F(TabsTest, StartsOnTheSelectedTabAndATapSwitchesToAnother) {
    ASSERT_EQ(strip->buttons.size(), 3u);
    EXPECT_EQ(Shown(), "010/010");
    // Each tab is 300 wide, so x = 750 lands in the third (600 to 900) and x = 150 in the first.
    Tap({750, 50});
    EXPECT_EQ(strip->selectedIndex, 2);
    EXPECT_EQ(Shown(), "001/001");
    Tap({150, 50});
    EXPECT_EQ(Shown(), "100/100");
}

}  // namespace
