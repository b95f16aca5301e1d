/*
 * Drives a full-screen camera fade on a real engine, one fixed frame at a time, and checks the
 * overlay it leaves behind. The fixture makes the main camera first and then takes the shared fade
 * instance, so each test starts with an engine of its own. The tests start a fade, run frames for
 * a stretch of engine time, and read the overlay's opacity and whether it is on. Because a changed
 * setting can replace the overlay, a reference to it holds only until the next rebuild.
 */
#include "feedback/camera_fade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/routine.h"
#include "host/core/scene_object.h"
#include "host/view/camera.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The engine is declared before the camera because members are initialised in declaration order
// and the camera is created through it.
struct CameraFadeTest : ::testing::Test {
    host::Engine engine;
    host::SceneObject& camera = engine.CreateObject("Main Camera");
    CameraFade* fade = nullptr;

    CameraFadeTest() {
        camera.Add<host::Camera>();
        // Away from the origin, local and world positions differ: an overlay at local (0, 0, 1)
        // sits at world (0, 2, -4) here, so a mix-up of the two would show.
        camera.GetTransform().SetPosition({0.f, 2.f, -5.f});
        fade = CameraFade::Instance();
    }
    float Alpha(host::SceneObject& overlay) { return overlay.Get<host::FadeGroup>()->Alpha(); }
    // Runs whole frames until the time has passed. The microsecond taken off the end keeps
    // rounding in the summed frame times from adding a frame: 0.25 s is 15 frames, not 16.
    void Seconds(double seconds) {
        const double end = engine.Time().time + seconds - 1e-6;
        while (engine.Time().time < end) engine.Frame(kFrame);
    }
};

TEST_F(CameraFadeTest, TheOverlayHangsOneUnitInFrontOfTheMainCamera) {
    host::SceneObject& overlay = fade->GetCanvas();
    EXPECT_EQ(&overlay.GetTransform().Parent()->Owner(), &camera);
    EXPECT_EQ(overlay.GetTransform().LocalPosition(), glm::vec3(0.f, 0.f, 1.f));
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(Alpha(overlay), 0.f);
    // Asking again without a changed setting gives the same object, so callers may compare
    // addresses to detect a rebuild.
    EXPECT_EQ(&fade->GetCanvas(), &overlay);
    // An overlay canvas drawn above the interface, covered by an image in the fade colour.
    ASSERT_NE(overlay.Get<host::Canvas>(), nullptr);
    EXPECT_EQ(overlay.Get<host::Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(overlay.Get<host::Canvas>()->renderMode,
              host::Canvas::RenderMode::ScreenSpaceOverlay);
    ASSERT_NE(overlay.Get<host::Image>(), nullptr);
    EXPECT_EQ(overlay.Get<host::Image>()->color, glm::vec4(0.f, 0.f, 0.f, 1.f));
}

TEST_F(CameraFadeTest, FadeOutCoversOverTheDefaultOrTheGivenTime) {
    // A negative time selects the default duration, which the checks below place at 0.3 s, or 18
    // frames.
    host::Tween out = fade->FadeOut(-1.f);
    host::SceneObject& overlay = fade->GetCanvas();
    EXPECT_TRUE(overlay.ActiveSelf());
    // This stops after 17 frames, at about 0.283 s, where the cover must be nearly but not fully
    // opaque; the next frame completes it.
    Seconds(0.3 - kFrame);
    EXPECT_GT(Alpha(overlay), 0.9f);
    EXPECT_LT(Alpha(overlay), 1.f);
    Seconds(kFrame);
    EXPECT_EQ(Alpha(overlay), 1.f);
    EXPECT_FALSE(out.IsActive());
    fade->FadeIn(0.1f);
    // Twice the length of the uncovering, so the overlay is off again before the instant cover has
    // to switch it back on.
    Seconds(0.2);
    fade->FadeOut(0.f);
    // A fade of zero length still gets one frame before its result is read.
    engine.Frame(kFrame);
    EXPECT_EQ(Alpha(fade->GetCanvas()), 1.f);
    EXPECT_TRUE(fade->GetCanvas().ActiveSelf());
}

TEST_F(CameraFadeTest, FadeInUncoversThenSwitchesTheOverlayOffAndItIsReused) {
    fade->FadeIn(0.5f);
    host::SceneObject& overlay = fade->GetCanvas();
    // Uncovering starts from full cover at once, before any frame has run, even though the overlay
    // was never shown before.
    EXPECT_EQ(Alpha(overlay), 1.f);
    Seconds(0.25);
    EXPECT_TRUE(overlay.ActiveSelf());
    Seconds(0.25 + kFrame);
    EXPECT_EQ(Alpha(overlay), 0.f);
    EXPECT_FALSE(overlay.ActiveSelf());
    fade->FadeOut(0.5f);
    EXPECT_EQ(&fade->GetCanvas(), &overlay);
}

TEST_F(CameraFadeTest, AFadeStartedMidwayTakesOverFromTheOneUnderWay) {
    // Covering again before the uncovering has ended: the view ends covered, not uncovered by
    // the earlier fade's end.
    host::Tween in = fade->FadeIn(0.5f);
    Seconds(0.1);
    // The new fade has to end the old one at this call, not at the next frame, as the check on the
    // first tween runs before any frame.
    fade->FadeOut(0.5f);
    EXPECT_FALSE(in.IsActive());
    // Long enough to pass both ends: the uncovering would have finished 0.5 s after its start and
    // the cover finishes at 0.6 s.
    Seconds(1.0);
    host::SceneObject& overlay = fade->GetCanvas();
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_EQ(Alpha(overlay), 1.f);
    // And the other way round: the uncovering is not held at full cover by the earlier one.
    fade->FadeOut(0.5f);
    Seconds(0.1);
    fade->FadeIn(0.2f);
    Seconds(0.3);
    EXPECT_EQ(Alpha(overlay), 0.f);
    EXPECT_FALSE(overlay.ActiveSelf());
}

TEST_F(CameraFadeTest, AChangedSettingRebuildsTheOverlayOnce) {
    host::SceneObject* first = &fade->GetCanvas();
    // The reference follows the object's life, so the test can ask later whether the old overlay
    // was destroyed without touching a dangling pointer.
    host::Ref<host::SceneObject> old(first);
    fade->SetFadeColor({0.f, 0.f, 0.f, 1.f});  // the colour it has: nothing to rebuild
    fade->SetFadeDuration(0.3f);
    EXPECT_EQ(&fade->GetCanvas(), first);
    fade->SetFadeColor({1.f, 0.f, 0.f, 1.f});
    // The fade started after the colour change already works on the rebuilt overlay, and repeated
    // requests afterwards must not build a third.
    fade->FadeOut(0.2f);
    host::SceneObject* second = &fade->GetCanvas();
    EXPECT_NE(second, first);
    EXPECT_EQ(fade->fadeColor(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(second->Get<host::Image>()->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
    Seconds(0.3);
    EXPECT_EQ(&fade->GetCanvas(), second);
    EXPECT_FALSE(old);  // the old overlay is gone
    // Another camera to hang under is a changed setting too.
    host::SceneObject& other = engine.CreateObject("Other Camera");
    fade->SetCameraTransform(&other.GetTransform());
    EXPECT_EQ(&fade->GetCanvas().GetTransform().Parent()->Owner(), &other);
}

// What the renderer would draw: the overlay canvases that are on when the frame renders.
TEST_F(CameraFadeTest, ARebuildNeverShowsTheOldAndTheNewOverlayTogether) {
    size_t mostDrawn = 0;
    // The hook samples at the render stage and keeps the maximum, so a single frame with two
    // active canvases would be caught even if later frames were right.
    engine.AddStageHook(host::FrameStage::Render, [&] {
        mostDrawn = std::max(mostDrawn, engine.FindAll<host::Canvas>(false).size());
    });
    fade->FadeOut(0.f);
    engine.Frame(kFrame);
    EXPECT_EQ(mostDrawn, 1u);
    fade->SetFadeColor({1.f, 0.f, 0.f, 1.f});
    fade->FadeIn(0.5f);
    // Counted before any frame runs: the old overlay must stop being active during the call that
    // replaces it, not when it is finally destroyed.
    EXPECT_EQ(engine.FindAll<host::Canvas>(false).size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(mostDrawn, 1u);
    EXPECT_EQ(fade->GetCanvas().Get<host::Image>()->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
}

TEST_F(CameraFadeTest, RoutinesEndWithTheirFades) {
    struct Director : host::Component {
        // Reports the base component's type information, since this local type has none of its
        // own.
        const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
    };
    auto& director = engine.CreateObject("Director").Add<Director>();
    director.StartRoutine(fade->FadeOutRoutine(0.5f));
    EXPECT_EQ(engine.RoutineCount(), 1u);
    // One frame short of the fade's end, so the routine must still be counted as running.
    Seconds(0.5 - kFrame);
    EXPECT_EQ(engine.RoutineCount(), 1u);
    Seconds(2 * kFrame);  // the tween ends, and the routine sees it at its next resume
    EXPECT_EQ(engine.RoutineCount(), 0u);
    EXPECT_EQ(Alpha(fade->GetCanvas()), 1.f);
    director.StartRoutine(fade->FadeInRoutine(0.5f));
    // The two extra frames cover the tween's last step and the routine's next resume, after which
    // the overlay must be off as well.
    Seconds(0.5 + 2 * kFrame);
    EXPECT_EQ(engine.RoutineCount(), 0u);
    EXPECT_FALSE(fade->GetCanvas().ActiveSelf());
}

}  // namespace
