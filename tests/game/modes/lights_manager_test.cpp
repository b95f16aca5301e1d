/*
 * Starts fever mode in the full game scene and measures how far the main light's rotation still is
 * from the fever light's: before, midway and at the end.
 */
#include "game/modes/lights_manager.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "game/game_manager.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The product is the rotation that leads from b to a; its angle, in radians, is 0 when the two
    // are equal.
    return glm::angle(a * glm::inverse(b));
}

// A mode's start turns the main light towards that mode's light over 2 s of tween time.
TEST(LightsManagerTest, FeverTurnsTheMainLightOverTwoSeconds) {
    GameScene scene;
    host::Transform& light = scene.Find("Lights/MainLight").GetTransform();
    const glm::quat target = scene.Find("Lights/FeverLight").GetTransform().Rotation();
    const float before = AngleBetween(light.Rotation(), target);
    // Lights that were already aligned would make the later checks meaningless.
    ASSERT_GT(before, 0.2f);
    scene.Get<GameManager>("Game").ShowFeverMode();
    scene.Play(1.0);
    const float halfway = AngleBetween(light.Rotation(), target);
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, before);
    scene.Play(1.0 + GameScene::kFrame);
    EXPECT_LT(AngleBetween(light.Rotation(), target), 1e-3f);
}

}  // namespace
