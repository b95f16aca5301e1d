/*
 * Checks the popup controller from showing to hiding: which hooks and events run, in what order,
 * and when the overlay blocks taps. A test popup writes its steps into the fixture's list, and the
 * tests take that list after each stretch of frames, so a step that comes early, late or twice
 * fails. Animated changes run the hooks around a fade on the tween clock, while instant ones set
 * alpha and blocking at once and run none. Other tests cover the close button, the Escape key, the
 * one instance per type and popups authored in scene data.
 */
#include "ui/popups/popup_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/core/scene_data.h"
#include "host/platform/input.h"
#include "host/tween/tween_engine.h"
#include "host/ui/fade_group.h"
#include "host/ui/widgets/button.h"
#include "tests/host/ui/events/pointer_test_support.h"

namespace {

// Writes its hooks and scene events into a list, with whether the overlay blocked raycasts.
class TestPopup : public PopupController<TestPopup> {
    HOST_TYPE_INLINE(TestPopup, PopupController<TestPopup>, "TestPopup", host::NoFields)
  public:
    // Belongs to the fixture. While it is null, Write records nothing and does not touch the
    // overlay.
    std::vector<std::string>* steps = nullptr;

    void Write(const std::string& step) {
        if (steps) steps->push_back(step + (Overlay()->BlocksRaycasts() ? " (blocking)" : ""));
    }

  protected:
    void OnWillShow() override {
        // The base runs first in these overrides, so Write sees the overlay as the base hook left
        // it.
        HostBase::OnWillShow();
        Write("OnWillShow");
    }
    void OnDidShow() override {
        HostBase::OnDidShow();
        Write("OnDidShow");
    }
    void OnWillHide() override {
        HostBase::OnWillHide();
        Write("OnWillHide");
    }
    void OnDidHide() override {
        HostBase::OnDidHide();
        Write("OnDidHide");
    }
};

// A popup as the game authors them: a concrete type registered by name.
class DataPopup : public PopupController<DataPopup> {
    HOST_TYPE(DataPopup, PopupController<DataPopup>)
};
// Scene data uses this registered name as the component's type.
HOST_DEFINE_TYPE(DataPopup, "Tests.DataPopup", host::NoFields)

// A play field that logs its clicks, under a full-screen popup on a canvas in front, whose
// close button sits in the top right corner.
struct PopupTest : ui_testing::PointerTest {
    static constexpr glm::vec2 kMiddle{540, 960};
    // Centre of the close button, which covers 900 to 1000 across and 1700 to 1800 up.
    static constexpr glm::vec2 kClose{950, 1750};

    std::vector<std::string> steps;
    host::Canvas* front = nullptr;
    TestPopup* popup = nullptr;

    // Gives each test a screen and one popup; the scene reload test repeats the same two steps by
    // hand.
    PopupTest() {
        MakeScreen();
        popup = &MakePopup("Popup");
    }

    // The play field, and the canvas in front for the popups.
    void MakeScreen() {
        Logged(Panel("Field", *canvas, {0, 0}, {1080, 1920}));
        front = &MakeCanvas("Popups", 10);
    }

    TestPopup& MakePopup(const std::string& name) {
        TestPopup* made = nullptr;
        // The overlay, the close button and the list are set in the batch that adds the popup, so
        // it has them before a frame runs.
        engine.Batch([&] {
            host::Image& panel = Panel(name, *front, {0, 0}, {1080, 1920});
            auto& overlay = panel.Owner().Add<host::FadeGroup>();
            auto& close =
                Panel("Close", panel, {900, 1700}, {100, 100}).Owner().Add<host::Button>();
            made = &panel.Owner().Add<TestPopup>();
            made->steps = &steps;
            made->SetOverlay(&overlay);
            made->SetCloseButton(&close);
            // The events go into the same list as the hooks, which lets a test check their order
            // against each other.
            made->onShow.AddListener(this, [this, made] { made->Write("onShow"); });
            made->onHide.AddListener(this, [this, made] { made->Write("onHide"); });
        });
        return *made;
    }

    float Alpha() const { return popup->Overlay()->Alpha(); }
    bool Blocking() const { return popup->Overlay()->BlocksRaycasts(); }
    // Frames of 0.05 s.
    void Play(float seconds) {
        // Rounded, because a quotient such as 0.35 / 0.05 may fall just under 7 and lose a frame
        // in the cast.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05f)); i < n; ++i) {
            engine.Frame(0.05f);
        }
    }
    int FieldClicks() {
        const auto taken = TakeLog();
        return static_cast<int>(std::count(taken.begin(), taken.end(), "Field.OnPointerClick"));
    }
    // Hands the list over and leaves it empty, so the next check sees only newer steps.
    std::vector<std::string> TakeSteps() { return std::exchange(steps, {}); }
};

using Steps = std::vector<std::string>;

TEST_F(PopupTest, StartsHiddenWithNoHookAndLetsTapsThroughToThePlayField) {
    EXPECT_EQ(TestPopup::Instance(), popup);
    Frame();
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(Blocking());
    // Starting hidden is not a hide: no step is written.
    EXPECT_EQ(TakeSteps(), Steps{});
    Tap(kMiddle);
    EXPECT_EQ(FieldClicks(), 1);
}

// The parameter is the global speed of the tween clock.
struct PopupFadeTest : PopupTest, ::testing::WithParamInterface<float> {};

TEST_P(PopupFadeTest, AnimatedShowAndHideTakeTheFadeOnTheTweenClock) {
    const float speed = GetParam();
    host::Tweens(engine).SetGlobalTimeScale(speed);
    // The fade has a fixed length in tween time, so at speed 2.5 it takes 1 / 2.5 = 0.4 of that in
    // frame time.
    const float fade = TestPopup::FADE_DURATION / speed;

    popup->Toggle();
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(TakeSteps(), (Steps{"OnWillShow (blocking)", "onShow (blocking)"}));
    // Stops one frame of 0.05 s before the end; the 0.1 s played further down then carries the
    // fade past it.
    Play(fade - 0.05f);
    EXPECT_EQ(TakeSteps(), Steps{});
    EXPECT_GT(Alpha(), 0.f);
    EXPECT_LT(Alpha(), 1.f);
    Play(0.1f);
    EXPECT_EQ(TakeSteps(), Steps{"OnDidShow (blocking)"});
    EXPECT_EQ(Alpha(), 1.f);
    Tap(kMiddle);
    EXPECT_EQ(FieldClicks(), 0);

    popup->Toggle();
    EXPECT_FALSE(popup->Visible());
    // Showing and hiding are not mirror images: onShow comes right after OnWillShow, but onHide
    // waits until the fade is over.
    EXPECT_EQ(TakeSteps(), Steps{"OnWillHide (blocking)"});
    Play(fade - 0.05f);
    EXPECT_TRUE(Blocking());  // until the fade has ended
    EXPECT_GT(Alpha(), 0.f);
    Play(0.1f);
    // Neither step is marked as blocking, so the overlay has let go before OnDidHide runs.
    EXPECT_EQ(TakeSteps(), (Steps{"OnDidHide", "onHide"}));
    EXPECT_EQ(Alpha(), 0.f);
    Tap(kMiddle);
    EXPECT_EQ(FieldClicks(), 1);
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, PopupFadeTest, ::testing::Values(1.f, 2.5f));

TEST_F(PopupTest, InstantShowAndHideChangeAtOnceAndCallNoHook) {
    popup->Show(true);
    EXPECT_TRUE(popup->Visible());
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(Blocking());
    // A full second gives a stray fade or a late hook time to show up before the list is checked.
    Play(1.f);
    popup->Hide(true);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(Blocking());
    Play(1.f);
    EXPECT_EQ(TakeSteps(), Steps{});
}

TEST_F(PopupTest, AToggleDuringAFadeLetsBothFadesEndWithTheirOwnSteps) {
    popup->Show();
    // Leaves the show's fade unfinished, so that the hide starts while it is still running.
    Play(0.3f);
    popup->Hide();
    EXPECT_EQ(TakeSteps(),
              (Steps{"OnWillShow (blocking)", "onShow (blocking)", "OnWillHide (blocking)"}));
    Play(0.35f);  // the show's fade ends first, and still calls its own step
    EXPECT_EQ(TakeSteps(), Steps{"OnDidShow (blocking)"});
    // The show's end does not put alpha back to 1 while the hide is under way.
    EXPECT_LT(Alpha(), 1.f);
    // The hide has now had 0.35 + 0.3 = 0.65 s, as long as the show had when its own step was
    // seen.
    Play(0.3f);
    EXPECT_EQ(TakeSteps(), (Steps{"OnDidHide", "onHide"}));
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(Blocking());
}

TEST_F(PopupTest, TheCloseButtonHidesWithTheFade) {
    popup->Show();
    Play(0.7f);
    // Drops the steps of the show, so that only those of the hide are compared.
    TakeSteps();
    Tap(kClose);
    EXPECT_EQ(TakeSteps(), Steps{"OnWillHide (blocking)"});
    // The tap has only just started the fade, so the popup is still mostly visible.
    EXPECT_GT(Alpha(), 0.5f);
    Play(0.7f);
    EXPECT_EQ(TakeSteps(), (Steps{"OnDidHide", "onHide"}));
    // The tap on the close button never reached the play field behind it.
    EXPECT_EQ(FieldClicks(), 0);
}

TEST_F(PopupTest, EscapeHidesAShownPopupAndDoesNothingToAHiddenOne) {
    host::Input& input = host::GetInput(engine);
    input.QueueKey(host::Key::Escape, true);
    Frame();
    // The key is released here so that the later press counts as a new one.
    input.QueueKey(host::Key::Escape, false);
    EXPECT_EQ(TakeSteps(), Steps{});
    popup->Show(true);
    input.QueueKey(host::Key::Escape, true);
    Frame();
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(TakeSteps(), Steps{"OnWillHide (blocking)"});
    Play(TestPopup::FADE_DURATION + 0.1f);
    EXPECT_EQ(TakeSteps(), (Steps{"OnDidHide", "onHide"}));
}

TEST_F(PopupTest, OnePopupPerTypeAndASceneLoadedAgainGetsAWorkingOne) {
    // A reference that turns false once its object is gone; a plain pointer could not be tested
    // after the frame.
    host::Ref<TestPopup> second = &MakePopup("Second");
    Frame();
    EXPECT_FALSE(second);  // removed itself in its creation step
    EXPECT_EQ(TestPopup::Instance(), popup);

    // Loading removes the old scene's objects, so the fixture's event system, canvases and popup
    // are made anew and its pointers set again.
    engine.LoadScene("Again", [&] {
        events = &engine.CreateObject("EventSystem").Add<host::EventSystem>();
        canvas = &MakeCanvas("Canvas");
        MakeScreen();
    });
    // The old popup gave up its place as the instance, which lets the next one take it.
    EXPECT_EQ(TestPopup::Instance(), nullptr);

    popup = &MakePopup("Popup");
    EXPECT_EQ(TestPopup::Instance(), popup);
    popup->Show();
    Play(0.7f);
    EXPECT_EQ(TakeSteps(),
              (Steps{"OnWillShow (blocking)", "onShow (blocking)", "OnDidShow (blocking)"}));
}

TEST_F(PopupTest, ScenesAuthorThePopupAndButtonsCallItByName) {
    // Objects are named by their path from the scene's root, and the button's click by target and
    // method name. Sorting order 20 puts this canvas in front of the fixture's popups at 10.
    host::SceneData::BuildScene(host::Json::parse(R"({"objects": [
        {"name": "Menu", "ui": true, "components": [{"type": "Canvas", "sortingOrder": 20},
                                                    {"type": "CanvasRaycaster"}],
         "children": [
            {"name": "Settings", "ui": true, "components": [
                {"type": "FadeGroup"},
                {"type": "Tests.DataPopup", "visible": true, "overlay": "Menu/Settings",
                 "closeButton": "Menu/Settings/Close"}],
             "children": [{"name": "Close", "ui": true,
                           "components": [{"type": "Image"}, {"type": "Button"}]}]},
            {"name": "Open", "ui": true, "components": [
                {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Menu/Settings", "method": "Show"}]}]}]}]})"));
    DataPopup* settings = DataPopup::Instance();
    ASSERT_NE(settings, nullptr);
    // The path given for the overlay is the popup's own object, which carries the fade group
    // itself.
    EXPECT_EQ(&settings->Overlay()->Owner(), &settings->Owner());
    ASSERT_NE(settings->CloseButton(), nullptr);
    EXPECT_EQ(settings->CloseButton()->Owner().Name(), "Close");
    // Authored visible, it still starts hidden.
    EXPECT_FALSE(settings->Visible());
    EXPECT_EQ(settings->Overlay()->Alpha(), 0.f);

    // Both buttons sit in the middle of the screen; the open button is drawn last, in front.
    Tap(kMiddle);
    EXPECT_TRUE(settings->Visible());
    Play(0.7f);
    // Show called by name takes the animated way, so full alpha is read only after the fade has
    // had its time.
    EXPECT_EQ(settings->Overlay()->Alpha(), 1.f);
}

}  // namespace
