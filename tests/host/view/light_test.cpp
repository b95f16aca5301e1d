/*
 * Checks directional and ambient lights, both alone and as the scene view reports them. Lights are
 * components of scene objects: a directional light takes its direction from its transform, and the
 * scene view picks a main light and an ambient colour from the live ones. The scene view's answers
 * are read right after each change, with no frame run in between.
 */
#include "host/view/light.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/tween/object_tweens.h"
#include "host/view/scene_view.h"

using host::AmbientLight;
using host::DirectionalLight;
using host::Engine;

namespace {

TEST(LightTest, TheMainLightTurnsWithItsTransformUnderATween) {
    Engine engine;
    auto& sun = engine.CreateObject("Sun").Add<DirectionalLight>();
    // A light shines along its transform's +z axis. Turning that by 90 degrees about x gives (0,
    // -1, 0), straight down.
    sun.GetTransform().SetRotation(host::EulerRotation({90.f, 0.f, 0.f}));
    EXPECT_EQ(DirectionalLight::Main(), &sun);
    EXPECT_NEAR(glm::distance(sun.Direction(), glm::vec3(0.f, -1.f, 0.f)), 0.f, 1e-5f);

    const glm::quat evening = host::EulerRotation({20.f, 60.f, 0.f});
    host::TweenRotation(sun.GetTransform(), evening, 2.f);
    for (int i = 0; i < 60; ++i) engine.Frame(1.f / 60.f);
    const glm::vec3 halfway = sun.Direction();
    EXPECT_GT(glm::distance(halfway, glm::vec3(0.f, -1.f, 0.f)), 0.1f);
    // 121 frames in all, one more than the tween's two seconds, so rounding cannot leave it
    // unfinished.
    for (int i = 0; i < 61; ++i) engine.Frame(1.f / 60.f);
    EXPECT_NEAR(glm::distance(sun.Direction(), evening * glm::vec3(0.f, 0.f, 1.f)), 0.f, 1e-5f);
}

TEST(LightTest, TheSceneViewListsLiveLightsAndPicksTheMainAndTheAmbient) {
    Engine engine;
    host::SceneView& view = host::GetSceneView(engine);
    EXPECT_EQ(view.MainLight(), nullptr);
    EXPECT_EQ(view.AmbientColor(), host::kDefaultAmbientColor);

    auto& fill = engine.CreateObject("Fill").Add<DirectionalLight>();
    fill.isMain = false;
    EXPECT_EQ(view.MainLight(), &fill);  // the only one
    // This light keeps the default isMain, so it is chosen over the fill light although it was
    // made later.
    auto& key = engine.CreateObject("Key").Add<DirectionalLight>();
    key.intensity = 2.f;
    EXPECT_EQ(view.MainLight(), &key);
    EXPECT_EQ(view.Lights().size(), 2u);
    EXPECT_EQ(key.Radiance(), key.color * 2.f);

    key.Owner().SetActive(false);
    EXPECT_EQ(view.MainLight(), &fill);
    EXPECT_EQ(view.Lights().size(), 1u);

    auto& day = engine.CreateObject("Day").Add<AmbientLight>();
    day.color = {0.5f, 0.5f, 0.4f};
    auto& night = engine.CreateObject("Night").Add<AmbientLight>();
    night.color = {0.1f, 0.1f, 0.3f};
    night.intensity = 0.5f;
    // Ambient lights are not added up: the one made last counts, its colour scaled by its
    // intensity, here 0.3 * 0.5 = 0.15 for blue. Removing it brings the earlier one back.
    EXPECT_EQ(view.AmbientColor(), glm::vec3(0.05f, 0.05f, 0.15f));
    engine.RemoveNow(night.Owner());
    EXPECT_EQ(view.AmbientColor(), day.color);
}

}  // namespace
