/*
 * Checks that buttons are bound to a menu's methods by marks registered with its type. A mark
 * pairs an object path with a method or a free function; Init looks the paths up under the menu's
 * own object or a given root, and Dispose takes the listeners off again. The tests tap real
 * buttons and count the calls, so a binding that is missing, doubled or on the wrong menu shows in
 * a counter.
 */
#include "ui/menu/menu_handler.h"

#include <gtest/gtest.h>

#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

class TestMenu : public host::Component {
    HOST_TYPE(TestMenu, host::Component)
  public:
    int plays = 0;
    int quits = 0;
    void Play() { ++plays; }
    void Quit() { ++quits; }
    // Its mark names an object that the screens built here do not have, so it stays unbound.
    void Missing() {}
};

// Adds one mark of its own, and gets the marks of its base class as well.
class ShopMenu : public TestMenu {
    HOST_TYPE(ShopMenu, TestMenu)
  public:
    int buys = 0;
    void Buy() { ++buys; }
};

// Kept outside the menus because a free function has no menu object to count on.
int resets = 0;
void ResetAll() {
    ++resets;
}

HOST_DEFINE_TYPE(TestMenu, "TestMenu", [](auto& t) {
    MenuHandler::ButtonHandler(t, "Play", &TestMenu::Play);
    // The name is a path below the root, so this button is looked for inside the child called
    // Panel.
    MenuHandler::ButtonHandler(t, "Panel/Quit", &TestMenu::Quit);
    MenuHandler::ButtonHandler(t, "Nowhere", &TestMenu::Missing);
})
HOST_DEFINE_TYPE(ShopMenu, "ShopMenu", [](auto& t) {
    MenuHandler::ButtonHandler(t, "Buy", &ShopMenu::Buy);
    MenuHandler::ButtonHandler(t, "Reset", &ResetAll);
})

// A menu object whose buttons lie in a column at `x`: Play, Panel/Quit, Buy, Reset.
struct MenuHandlerTest : ui_testing::PointerTest {
    host::Component& Screen(float x) {
        host::LayoutRect& screen = Box("Screen", *canvas, {x, 0}, {200, 1000});
        host::Component& panel = Box("Panel", screen, {0, 200}, {200, 100});
        // The casts give the tuples one common type, which the braced list needs. The buttons end
        // up at heights 0, 200, 400 and 600, as Quit sits at 0 inside a panel that starts at 200.
        for (auto [name, parent, y] :
             {std::tuple{"Play", &static_cast<host::Component&>(screen), 0.f},
              std::tuple{"Quit", &panel, 0.f},
              std::tuple{"Buy", &static_cast<host::Component&>(screen), 400.f},
              std::tuple{"Reset", &static_cast<host::Component&>(screen), 600.f}}) {
            Panel(name, *parent, {0, y}, {200, 100}).Owner().Add<host::Button>();
        }
        return screen;
    }
    void TapPlay(float x) { Tap({x + 50, 50}); }
    void TapQuit(float x) { Tap({x + 50, 250}); }
};

TEST_F(MenuHandlerTest, BindsEachMarkToItsButtonUntilDisposed) {
    host::Component& screen = Screen(0);
    auto& menu = screen.Owner().Add<TestMenu>();
    MenuHandler::Init(menu);  // no root: the menu's own object
    TapPlay(0);
    TapQuit(0);
    EXPECT_EQ(menu.plays, 1);
    EXPECT_EQ(menu.quits, 1);

    MenuHandler::Dispose(menu);
    TapPlay(0);
    TapQuit(0);
    EXPECT_EQ(menu.plays, 1);
    EXPECT_EQ(menu.quits, 1);
    // "Nowhere" found no object: Dispose left its entry alone.
    EXPECT_EQ(MenuHandler::ListenerCount(), 1u);

    // Binding again after Dispose adds one call per tap, not two: plays goes from 1 to 2.
    MenuHandler::Init(menu);
    TapPlay(0);
    EXPECT_EQ(menu.plays, 2);
    MenuHandler::Dispose(menu);
}

TEST_F(MenuHandlerTest, AMenuElsewhereGetsItsBasesMarksUnderTheGivenRoot) {
    host::Component& screen = Screen(0);
    // This menu lives outside the screen's tree, so its buttons can be found only through the root
    // passed to Init.
    auto& shop = engine.CreateObject("Shop").Add<ShopMenu>();
    MenuHandler::Init(shop, &screen.Owner());
    TapPlay(0);
    Tap({50, 450});
    Tap({50, 650});
    EXPECT_EQ(shop.plays, 1);
    EXPECT_EQ(shop.buys, 1);
    EXPECT_EQ(resets, 1);
    // Dispose gets the same root as Init, to reach the same buttons.
    MenuHandler::Dispose(shop, &screen.Owner());
    Tap({50, 650});
    EXPECT_EQ(resets, 1);
}

TEST_F(MenuHandlerTest, TwoMenusOfOneClassCallTheirOwnMethods) {
    host::Component& left = Screen(0);
    // Screens are 200 wide, so a start at 500 keeps the two columns apart and a tap meets one menu
    // only.
    host::Component& right = Screen(500);
    auto& first = left.Owner().Add<TestMenu>();
    auto& second = right.Owner().Add<TestMenu>();
    MenuHandler::Init(first);
    MenuHandler::Init(second);
    TapPlay(500);
    EXPECT_EQ(first.plays, 0);
    EXPECT_EQ(second.plays, 1);

    // Disposing one menu leaves the other bound, also once the first is gone.
    MenuHandler::Dispose(first);
    engine.RemoveNow(left.Owner());
    TapPlay(500);
    TapQuit(500);
    EXPECT_EQ(second.plays, 2);
    EXPECT_EQ(second.quits, 1);
    MenuHandler::Dispose(second);
    TapPlay(500);
    EXPECT_EQ(second.plays, 2);
}

}  // namespace
