/*
 * Checks that a collectible turns at its set pace and can be collected once at most, by a click or
 * from code. MakeCollectible builds one under the scene's UI object; each test then counts
 * OnCollect calls, plays frames, taps the object's screen centre and compares the count with
 * Collected().
 */
#include "game/coins/collectible_controller.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"
#include "host/ui/vector_shape.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// A collectible on the scene's canvas, 200 x 200, with a shape to click on.
CollectibleController& MakeCollectible(GameScene& scene, const std::string& name) {
    // Filled in by the lambda and dereferenced after it, so Batch has to run the lambda before it
    // returns.
    CollectibleController* made = nullptr;
    scene.Engine().Batch([&] {
        host::SceneObject& object = host::CreateUiObject(name, &scene.Find("UI").GetTransform());
        host::RectOf(object)->SetSize({200.f, 200.f});
        object.Add<host::VectorShape>();
        made = &object.Add<CollectibleController>();
        made->content = &host::CreateUiObject("Content", &object.GetTransform()).GetTransform();
    });
    return *made;
}

TEST(CollectibleControllerTest, SpinsAndClicksCollectItOnce) {
    GameScene scene;
    CollectibleController& collectible = MakeCollectible(scene, "Collectible");
    int collected = 0;
    collectible.OnCollect.Add(&collectible,
                              [&](host::Object*, const host::EventArgs&) { ++collected; });
    scene.Play(0.5);  // a quarter turn of its 2 s spin
    // 0.5 s of 2 s is 360 / 4 = 90 degrees. One frame turns it 180 / 60 = 3 degrees, so the
    // tolerance is a single frame.
    EXPECT_NEAR(glm::degrees(glm::angle(collectible.content->LocalRotation())), 90.f, 3.f);

    // Two frames see each tap through, down and then up; the second tap must not raise the event
    // again.
    for (int i = 0; i < 2; ++i) {
        scene.Tap(scene.ScreenOfUi("UI/Collectible"));
        scene.Frames(2);
    }
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(collectible.Collected());
}

TEST(CollectibleControllerTest, CollectedWithoutNotifyAClickRaisesNothing) {
    GameScene scene;
    CollectibleController& collectible = MakeCollectible(scene, "Quiet");
    int collected = 0;
    collectible.OnCollect.Add(&collectible,
                              [&](host::Object*, const host::EventArgs&) { ++collected; });
    // Sets the collected state without the event, so the later tap finds nothing left to collect
    // and the count stays 0.
    collectible.CollectWithoutNotify();
    scene.Frames(1);
    scene.Tap(scene.ScreenOfUi("UI/Quiet"));
    scene.Frames(2);
    EXPECT_EQ(collected, 0);
    EXPECT_TRUE(collectible.Collected());
}

}  // namespace
