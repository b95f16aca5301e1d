/*
 * Checks when a point or the pointer counts as being over the GUI, which depends on the layers of
 * the elements hit. The fixture lays out a button, a panel and a badge on different layers, and a
 * probe component asks once per frame while a tap is played. The last tests take away or disable
 * the event system that the question depends on.
 */
#include "host/ui/gui_raycast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

// Asks in its per-frame step, as the game's components do.
class OverGuiProbe : public host::Component {
    HOST_TYPE_INLINE(OverGuiProbe, host::Component, "OverGuiProbe", host::NoFields)
  public:
    // One answer per frame since the last clear.
    std::vector<bool> answers;
    void OnUpdate() override {
        Component::OnUpdate();
        answers.push_back(host::GuiRaycast::PointerOverGui());
    }
};

// A button on the layer "UI" in the bottom left, a panel on the default layer in the bottom
// right, and a default-layer badge lying over the button's top right corner.
struct GuiRaycastTest : ui_testing::PointerTest {
    host::Image& buttonImage = Panel("Buy", *canvas, {0, 0}, {200, 200});
    host::Image& other = Panel("World Label", *canvas, {800, 0}, {200, 200});
    // Created last, so it is drawn over the button. It covers 150 to 250 on both axes and shares
    // the square from 150 to 200 with the button.
    host::Image& badge = Panel("Badge", *canvas, {150, 150}, {100, 100});
    OverGuiProbe& probe = engine.CreateObject("Probe").Add<OverGuiProbe>();

    GuiRaycastTest() {
        buttonImage.Owner().Add<host::Button>();
        other.Owner().SetLayer(host::Layers::Default);
        badge.Owner().SetLayer(host::Layers::Default);
    }
    bool OverGuiWhenTapped(glm::vec2 at) {
        probe.answers.clear();
        Tap(at);
        // A tap runs two frames, so two answers are due. This can't be an ASSERT, which needs a
        // function returning void, so the return below guards against an empty list itself.
        EXPECT_EQ(probe.answers.size(), 2u);
        return !probe.answers.empty() && probe.answers.front() && probe.answers.back();
    }
};

TEST_F(GuiRaycastTest, OnlyUiElementsOnTheUiLayerCount) {
    struct Case {
        const char* where;
        glm::vec2 at;
        bool over;
    };
    // At 175 the badge is on top, yet the button beneath still counts, so hits below the first are
    // looked at too. At 225 there is just the badge, which is on the wrong layer.
    for (const Case& c :
         {Case{"the button", {100, 100}, true}, Case{"the empty play field", {540, 960}, false},
          Case{"a panel on another layer", {900, 100}, false},
          Case{"another layer's badge over the button", {175, 175}, true},
          Case{"the badge alone", {225, 225}, false}}) {
        EXPECT_EQ(OverGuiWhenTapped(c.at), c.over) << c.where;
    }
}

TEST_F(GuiRaycastTest, AMaskPicksTheLayers) {
    const uint32_t defaultLayer = host::Layers::Mask(host::Layers::Default);
    EXPECT_TRUE(host::GuiRaycast::PointOverGui(glm::vec2(900, 100), defaultLayer));
    EXPECT_FALSE(host::GuiRaycast::PointOverGui(glm::vec2(100, 100), defaultLayer));
    EXPECT_TRUE(host::GuiRaycast::PointOverGui(glm::vec2(175, 175), defaultLayer));
    // An empty mask matches no layer, even with two elements under the point.
    EXPECT_FALSE(host::GuiRaycast::PointOverGui(glm::vec2(175, 175), 0u));
    EXPECT_TRUE(host::GuiRaycast::PointOverGui(glm::vec3(100, 100, 7)));
}

TEST_F(GuiRaycastTest, WithoutAnEventSystemEveryTestLogsTheErrorAndCountsAsOffTheUi) {
    // `events` dangles from here on and must not be used again in this test.
    engine.RemoveNow(events->Owner());
    host::LogCapture capture;
    EXPECT_FALSE(OverGuiWhenTapped({100, 100}));
    const std::string line = std::string(host::GuiRaycast::NO_EVENT_SYSTEM_ERROR) +
                             host::GuiRaycast::ADD_EVENT_SYSTEM_PATH;
    EXPECT_EQ(line.rfind("Failed to RaycastGui because your scene doesn't have an event system! "
                         "To add one, go to: ",
                         0),
              0u);
    // The probe asks in both frames of the tap, so the same line is logged twice.
    EXPECT_EQ(capture.Texts(host::LogLevel::Error), (std::vector<std::string>{line, line}));
}

TEST_F(GuiRaycastTest, ADisabledEventSystemIsStillFoundInTheScene) {
    events->SetEnabled(false);
    ASSERT_EQ(host::EventSystem::Current(), nullptr);
    host::LogCapture capture;
    // No system is current, so the disabled one must be found by searching the scene, and it still
    // answers without an error.
    EXPECT_TRUE(host::GuiRaycast::PointOverGui(glm::vec3(100, 100, 0)));
    EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
}

}  // namespace
