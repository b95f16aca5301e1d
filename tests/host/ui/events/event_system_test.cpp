/*
 * Drives the event system with queued pointer input and compares the callbacks that arrive, in
 * order, with an expected list. A test puts panels on a canvas, attaches logging components to the
 * ones it watches, and runs frames through the press, move and release helpers. The loggers write
 * to one shared log, and taking it empties it, so a comparison covers what happened since the last
 * take. Where the pointer was left carries over from step to step, which is why later lists often
 * lack an enter.
 */
#include "host/ui/events/event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/core/log.h"
#include "host/ui/fade_group.h"
#include "tests/host/ui/events/pointer_test_support.h"

using host::FadeGroup;
using host::PointerEvents::Send;
using Log = std::vector<std::string>;

namespace {

struct EventSystemTest : ui_testing::PointerTest {};

TEST_F(EventSystemTest, AClickIsAPressAndAReleaseOnTheSameObject) {
    auto& button = Panel("Button", *canvas, {100, 100}, {200, 100});
    auto& other = Panel("Other", *canvas, {500, 100}, {200, 100});
    Logged(button);
    Logged(other);

    // The point lies inside the button, which covers x 100 to 300 and y 100 to 200. The press also
    // brings the pointer there, so an enter comes before the down.
    Tap({150, 150});
    EXPECT_EQ(TakeLog(), (Log{"Button.OnPointerEnter", "Button.OnPointerDown", "Button.OnPointerUp",
                              "Button.OnPointerClick"}));

    // Pressed on one and released on the other: the pressed one gets the release only.
    Press({150, 150});
    MoveTo({600, 150});
    Release({600, 150});
    // No enter for the button at the start, because the pointer stayed over it after the tap.
    EXPECT_EQ(TakeLog(), (Log{"Button.OnPointerDown", "Button.OnPointerExit",
                              "Other.OnPointerEnter", "Button.OnPointerUp"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAbove) {
    auto& button = Panel("Button", *canvas, {100, 100}, {300, 200});
    Panel("Icon", button, {10, 10}, {50, 50});  // drawn over the button, handles nothing
    Logged(button);
    // The icon's position counts from the button's corner, so it covers 110 to 160 on both axes
    // and is the topmost hit here. It has no handler, so the search climbs to its parent.
    Tap({130, 130});
    EXPECT_EQ(TakeLog(), (Log{"Button.OnPointerEnter", "Button.OnPointerDown", "Button.OnPointerUp",
                              "Button.OnPointerClick"}));

    // Moving between the icon and the button stays inside the button: no exit, no enter.
    MoveTo({300, 250});
    MoveTo({130, 130});
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EventSystemTest, RaycastsSeeCanvasOrderThenDrawingOrderAndSkipWhatLetsThrough) {
    auto& front = MakeCanvas("Front", 5);
    auto& back = Panel("Back", *canvas, {100, 100}, {400, 400});
    auto& overlapping = Panel("Overlapping", back, {50, 50}, {100, 100});  // drawn after Back
    auto& top = Panel("Top", front, {100, 100}, {100, 100});
    for (auto* g : {&back, &overlapping, &top}) Logged(*g);

    // A record of the test's own, so the queries work without moving the pointer that the tap
    // below uses.
    host::PointerRecord probe(events);
    std::vector<host::UiHit> hits;
    // Reuses one hit list. The exact comparisons below hold only if RaycastAll replaces its
    // contents, and the list can still be read after the names are returned.
    const auto namesAt = [&](glm::vec2 p) {
        probe.position = p;
        events->RaycastAll(probe, hits);
        std::vector<std::string> names;
        for (const auto& hit : hits) names.push_back(hit.Object()->Name());
        return names;
    };
    // The point is inside the three panels: Back covers 100 to 500, Overlapping 150 to 250 and Top
    // 100 to 200. Order 5 puts Top's canvas first, and within the other canvas the later drawn
    // child precedes its parent.
    EXPECT_EQ(namesAt({175, 175}), (Log{"Top", "Overlapping", "Back"}));
    EXPECT_EQ(hits.front().layer, host::Layers::UI);

    // Below the other canvas's order of 0, so Top moves from first to last.
    front.SetSortingOrder(-1);
    EXPECT_EQ(namesAt({175, 175}), (Log{"Overlapping", "Back", "Top"}));
    front.SetSortingOrder(5);

    // Two separate ways to let a ray through: the graphic's own flag, and a group on its object.
    // The group sits on the child, so Back, its parent, can still be hit.
    top.SetRaycastTarget(false);
    overlapping.Owner().Add<FadeGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(namesAt({175, 175}), (Log{"Back"}));
    Tap({175, 175});
    EXPECT_EQ(TakeLog(), (Log{"Back.OnPointerEnter", "Back.OnPointerDown", "Back.OnPointerUp",
                              "Back.OnPointerClick"}));
}

TEST_F(EventSystemTest, ATransparentPanelThatBlocksRaycastsSwallowsATap) {
    auto& button = Panel("Button", *canvas, {100, 100}, {200, 100});
    Logged(button);
    auto& popup = MakeCanvas("Popup", 10);
    auto& overlay = Panel("Overlay", popup, {0, 0}, {1080, 1920});
    // The overlay covers the whole screen on a canvas in front. With alpha 0 it can't be seen, but
    // its group still blocks.
    auto& fade = overlay.Owner().Add<FadeGroup>();
    fade.SetAlpha(0.f);

    Tap({150, 150});
    // The overlay has no handler, and the search goes up through its own parents, not on to the
    // next hit beneath it. The button therefore hears nothing, although the pointer counts as over
    // the UI.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(events->IsPointerOverUi());

    fade.SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_EQ(TakeLog().back(), "Button.OnPointerClick");
}

TEST_F(EventSystemTest, APressThatMovesPastTheThresholdDragsInsteadOfClicking) {
    auto& list = Panel("List", *canvas, {0, 0}, {1080, 1000});
    auto& item = Panel("Item", list, {100, 100}, {300, 100});
    // The list takes both pointer and drag callbacks, the item pointer callbacks alone. A press on
    // the item thus finds its drag handler further up, in the list, and the enter reaches both
    // objects.
    Logged(list);
    Logged<ui_testing::DragLog>(list);
    Logged(item);
    const float threshold = events->dragThreshold;

    // A wobble under the threshold is still a click.
    DragAlong({150, 150}, {150 + threshold * 0.5f, 150}, 2);
    EXPECT_EQ(TakeLog(), (Log{"Item.OnPointerEnter", "List.OnPointerEnter", "Item.OnPointerDown",
                              "List.OnPotentialDrag", "Item.OnPointerUp", "Item.OnPointerClick"}));

    Press({150, 150});
    MoveTo({150, 150 + threshold * 0.5f});  // not yet
    EXPECT_EQ(TakeLog(), (Log{"Item.OnPointerDown", "List.OnPotentialDrag"}));
    MoveTo({150, 150 + threshold});
    MoveTo({150, 150 + threshold * 2.f});
    Release({150, 150 + threshold * 2.f});
    // Crossing the threshold takes the press away from the item: it gets its release before the
    // drag begins, and no click follows. The two moves give one begin and two drags, and the
    // release ends the drag.
    EXPECT_EQ(TakeLog(), (Log{"Item.OnPointerUp", "List.OnBeginDrag", "List.OnDrag", "List.OnDrag",
                              "List.OnEndDrag"}));
}

TEST_F(EventSystemTest, SeveralTouchesAreSeveralPointers) {
    // Away from the primary pointer, which hovers at the origin.
    auto& left = Panel("Left", *canvas, {10, 10}, {500, 500});
    auto& right = Panel("Right", *canvas, {580, 10}, {490, 500});
    auto& leftLog = Logged(left);
    auto& rightLog = Logged(right);
    // Both touches are queued before a single frame, so the two presses are handled together.
    In().QueuePointerDown(1, {100, 100});
    In().QueuePointerDown(2, {700, 100});
    Frame();
    EXPECT_EQ(events->FindPointer(1)->pressed.Get(), &left.Owner());
    EXPECT_EQ(events->FindPointer(2)->pressed.Get(), &right.Owner());
    In().QueuePointerUp(2, {700, 100});
    Frame();
    // The log component keeps the id from its latest callback, which shows that the release was
    // matched to its own touch.
    EXPECT_EQ(rightLog.lastPointer, 2);
    In().QueuePointerUp(1, {100, 100});
    Frame();
    EXPECT_EQ(leftLog.lastPointer, 1);
    // Within the shared frame, touch 1 gets its enter and down before touch 2 gets any. Unlike the
    // primary pointer, a lifted touch no longer hovers, so an exit follows its click.
    EXPECT_EQ(TakeLog(), (Log{"Left.OnPointerEnter", "Left.OnPointerDown", "Right.OnPointerEnter",
                              "Right.OnPointerDown", "Right.OnPointerUp", "Right.OnPointerClick",
                              "Right.OnPointerExit", "Left.OnPointerUp", "Left.OnPointerClick",
                              "Left.OnPointerExit"}));
    // A touch's record ends with it.
    EXPECT_EQ(events->FindPointer(1), nullptr);
}

TEST_F(EventSystemTest, QuickPressesOnOneObjectCountAsASeries) {
    auto& button = Panel("Button", *canvas, {100, 100}, {200, 100});
    auto& logged = Logged(button);
    Tap({150, 150});
    Tap({150, 150});
    // The second tap comes a few frames of 1/60 s after the first and on the same object, so it
    // continues the series.
    EXPECT_EQ(logged.lastClickCount, 2);
    for (int i = 0; i < 30; ++i) Frame();  // half a second
    Tap({150, 150});
    // After the pause the count starts again at 1 instead of reaching 3.
    EXPECT_EQ(logged.lastClickCount, 1);
}

TEST_F(EventSystemTest, TheWheelScrollsWhatThePointerIsOver) {
    auto& list = Panel("List", *canvas, {0, 0}, {1080, 1000});
    Logged(list);
    Logged<ui_testing::DragLog>(list);
    MoveTo({150, 150});
    // The scroll is queued without a position, so the move before it decides which object receives
    // it.
    In().QueueScroll({0, 1});
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"List.OnPointerEnter", "List.OnScroll"}));
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    struct Failing : host::Component, host::PointerClickHandler {
        // Reports the base component's type, so this local struct declares no type of its own.
        const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
        void OnPointerClick(host::PointerRecord&) override { throw std::runtime_error("broken"); }
    };
    auto& button = Panel("Button", *canvas, {100, 100}, {200, 100});
    button.Owner().Add<Failing>();
    Logged(button);
    // Must be in place before the tap, so that the error logged during it is caught.
    host::LogCapture capture;
    Tap({150, 150});
    EXPECT_EQ(TakeLog().back(), "Button.OnPointerClick");
    // Fatal, because the next check reads the first entry. One tap must log one error, naming the
    // callback and the exception's text.
    ASSERT_EQ(capture.Texts(host::LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Texts(host::LogLevel::Error)[0].find("OnPointerClick failed: broken"),
              std::string::npos);
}

TEST_F(EventSystemTest, MessagesByHandlerNameReachEnabledHandlersOnly) {
    auto& target = Panel("Target", *canvas, {100, 100}, {200, 100});
    auto& logged = Logged<ui_testing::DragLog>(target);
    host::PointerRecord pointer(events);
    // Send returns whether a handler took the message, so a disabled component gives the same
    // false as an object without one.
    EXPECT_TRUE(Send(target.Owner(), "OnBeginDrag", pointer));
    EXPECT_TRUE(Send(target.Owner(), "OnDrag", pointer));
    logged.SetEnabled(false);
    EXPECT_FALSE(Send(target.Owner(), "OnEndDrag", pointer));
    // Opened after the send to the disabled component, so the single error counted below belongs
    // to the unknown name.
    host::LogCapture capture;
    EXPECT_FALSE(Send(target.Owner(), "OnWiggle", pointer));
    EXPECT_EQ(capture.Count(host::LogLevel::Error), 1u);
    EXPECT_EQ(TakeLog(), (Log{"Target.OnBeginDrag", "Target.OnDrag"}));
}

TEST_F(EventSystemTest, OneEventSystemIsCurrent) {
    EXPECT_EQ(host::EventSystem::Current(), events);
    // The newest enabled system becomes current. Disabling it hands the role back to the first,
    // and with both disabled there is none, though a search of the scene still finds them.
    auto& second = engine.CreateObject("Second").Add<host::EventSystem>();
    EXPECT_EQ(host::EventSystem::Current(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(host::EventSystem::Current(), events);
    events->SetEnabled(false);
    EXPECT_EQ(host::EventSystem::Current(), nullptr);
    EXPECT_EQ(engine.FindFirst<host::EventSystem>(), events);  // still there to be found
}

}  // namespace
