#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cutting/throwable_controller.h"
#include "game/cutting/timed_removal.h"
#include "game/player/player_auto_attack_controller.h"
#include "game/player/player_tap_to_attack_controller.h"
#include "host/core/transform.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// What came down over the ground (a disc 28 across, its top at y = 0) in some seconds of play:
// the lowest point reached, and how many frames something lay on it.
struct OverTheGround {
    float lowest = 0.f;
    size_t lyingFrames = 0;

    void See(const glm::vec3& at) {
        if (at.x * at.x + at.z * at.z > 13.5f * 13.5f) return;  // off the edge: falls on
        lowest = std::min(lowest, at.y);
        if (at.y < 0.6f) ++lyingFrames;
    }
};

OverTheGround Watch(GameScene& scene, double seconds, bool pieces) {
    OverTheGround seen;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        scene.Frames(1);
        if (pieces) {
            for (TimedRemoval* piece : scene.Engine().FindAll<TimedRemoval>(false))
                seen.See(piece->GetTransform().Position());
        } else {
            for (ThrowableController* fruit : scene.Engine().FindAll<ThrowableController>(false))
                if (!fruit->IsCut()) seen.See(fruit->GetTransform().Position());
        }
    }
    return seen;
}

// The ground holds what comes down on it until it is removed: the pieces of cut fruit, and
// fruit nobody cut (which rolls on past the character, behind the camera). Both used to sink
// through it in front of the camera.
TEST(GroundTest, CutPiecesAndMissedFruitComeDownOnTheGround) {
    GameScene scene;
    const OverTheGround pieces = Watch(scene, 12.0, true);
    EXPECT_GE(scene.Count("cut"), 2u);
    EXPECT_GT(pieces.lyingFrames, 60u);
    EXPECT_GT(pieces.lowest, -0.3f);

    // Nobody attacks: every throw comes down.
    scene.Get<PlayerAutoAttackController>("Player").SetEnabled(false);
    scene.Get<PlayerTapToAttackController>("Player").SetEnabled(false);
    const size_t cuts = scene.Count("cut");
    const OverTheGround missed = Watch(scene, 12.0, false);
    EXPECT_EQ(scene.Count("cut"), cuts);
    EXPECT_GT(missed.lyingFrames, 10u);
    EXPECT_GT(missed.lowest, -0.3f);
    EXPECT_EQ(scene.Problems(), std::vector<std::string>{});
}

}  // namespace
