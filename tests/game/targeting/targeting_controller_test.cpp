#include "game/targeting/targeting_controller.h"

#include <gtest/gtest.h>

#include "game/cutting/cutting_manager.h"
#include "host/ui/layout_rect.h"
#include "host/ui/vector_shape.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The scene's reticle over a point at a distance from the hit point: shown within 6 units,
// the outer ring from 400 down to the inner ring's 100, hit colours within 2. Only depth counts.
// Each frame it shows, it sits over the point on the screen, also after a stretch hidden.
TEST(TargetingControllerTest, RingsFollowTheDepthDistanceToTheHitPoint) {
    GameScene scene;
    CuttingManager& cutting = scene.Get<CuttingManager>("Cutting");
    const glm::vec3 hit = cutting.targetingTarget->Position();
    host::Transform& followed = scene.Engine().CreateObject("Followed").GetTransform();
    TargetingController& reticle =
        *host::Instantiate(cutting.targetingTemplate, cutting.targetingTransform.Get());
    reticle.followTarget = &followed;
    reticle.hitTarget = cutting.targetingTarget;

    struct Case {
        glm::vec3 offset;
        bool shown;
        float outer;
        bool hitColours;
    };
    for (const Case& c : {Case{{0, 0, -4}, true, 250, false}, Case{{4, 3, -10}, false, 0, false},
                          Case{{-3, 1, 7}, false, 0, false}, Case{{0, 0, -2}, true, 100, true},
                          Case{{0, 0, 1.5f}, true, 100, true}, Case{{3, -2, 0}, true, 100, true},
                          Case{{-2, 2, 5}, true, 325, false}}) {
        SCOPED_TRACE(c.offset.z);
        followed.SetPosition(hit + c.offset);
        scene.Frames(1);
        EXPECT_EQ(reticle.content->Owner().ActiveSelf(), c.shown);
        if (!c.shown) continue;
        const glm::vec2 outer = host::RectOf(reticle.outer->Owner())->Size();
        EXPECT_NEAR(outer.x, c.outer, 1e-3f);
        EXPECT_NEAR(outer.y, c.outer, 1e-3f);
        EXPECT_NEAR(host::RectOf(reticle.inner->Owner())->Size().x, 100.f, 1e-3f);
        EXPECT_EQ(reticle.inner->Color(),
                  c.hitColours ? reticle.innerHitColor : reticle.innerFollowColor);
        EXPECT_EQ(reticle.outer->Color(),
                  c.hitColours ? reticle.outerHitColor : reticle.outerFollowColor);
        const auto corners = host::RectOf(reticle.Owner())->WorldCorners();
        const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        EXPECT_LT(glm::length(centre - scene.ScreenOf(followed.Position())), 1.f);
    }
}

}  // namespace
