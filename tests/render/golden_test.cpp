// Pictures of seeded scenes drawn off screen, compared with the ones kept in golden/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "economy/manager/idle_manager.h"
#include "economy/upgrades/upgrade_controller.h"
#include "game/coins/coin_generator.h"
#include "game/targeting/targeting_controller.h"
#include "host/core/engine.h"
#include "host/platform/input.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"
#include "tests/game/game_scene.h"
#include "tests/render/support/gl_test_context.h"
#include "tests/render/support/picture_compare.h"
#include "tests/render/support/showcase_scene.h"

namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 kSize{540, 960};
// Software rasterisers differ a little between CPUs; a missing layer, a wrong colour or a
// label in the wrong place changes far more pixels, by far more.
constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.002;

render_testing::Picture Draw(host::Engine& engine) {
    render::Renderer renderer;
    render::OffscreenTarget target(kSize);
    renderer.Render(engine, kSize, target.Framebuffer());
    return {kSize, target.ReadPixels()};
}

void ExpectMatchesGolden(const std::string& name, host::Engine& engine) {
    const render_testing::Picture actual = Draw(engine);
    const fs::path golden =
        fs::path(SLASHIDLE_SOURCE_DIR) / "tests/render/golden" / (name + ".png");
    const fs::path out = fs::path(SLASHIDLE_BINARY_DIR) / "tests/render" / name;
    if (std::getenv("SLASHIDLE_UPDATE_GOLDEN") != nullptr) {
        ASSERT_EQ(render::WritePng(golden.string(), actual.size, actual.rgba), "");
        GTEST_SKIP() << "Wrote " << golden;
    }
    const render_testing::Picture expected = render_testing::ReadPng(golden.string());
    ASSERT_EQ(expected.size, actual.size) << "no golden picture of that size at " << golden;
    const render_testing::Comparison comparison =
        render_testing::Compare(actual, expected, kChannelTolerance);
    const auto limit = static_cast<size_t>(kDifferingShare * kSize.x * kSize.y);
    if (comparison.differing > limit) {
        fs::create_directories(out.parent_path());
        render::WritePng(out.string() + ".actual.png", actual.size, actual.rgba);
        render::WritePng(out.string() + ".difference.png", actual.size, comparison.difference.rgba);
    }
    EXPECT_LE(comparison.differing, limit)
        << name << ": " << comparison.differing << " pixels differ (largest difference "
        << comparison.largest << "); see " << out.string()
        << ".actual.png and .difference.png. If the change is meant, look at the new picture "
           "and keep it: SLASHIDLE_UPDATE_GOLDEN=1 build/release/tests/render/render_tests";
}

TEST(GoldenPictureTest, TheShowcaseSceneLooksAsItDid) {
    SKIP_WITHOUT_GL();
    host::Engine engine({.seed = 7});
    host::GetInput(engine).SetScreenSize(glm::vec2(kSize));
    render_testing::BuildShowcaseScene(engine);
    for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);
    ExpectMatchesGolden("showcase", engine);
}

// The game itself, seeded, on a fresh data folder.
struct GameGoldenTest : ::testing::Test {
    game_testing::GameScene scene{3};

    void SetUp() override {
        SKIP_WITHOUT_GL();
        host::GetInput(scene.Engine()).SetScreenSize(glm::vec2(kSize));
    }
    template <class T>
    bool Shows() {
        return !scene.Engine().FindAll<T>().empty();
    }
    void PlayUntilFever() {
        ASSERT_TRUE(scene.PlayUntil(
            [&] {
                const auto entered = scene.EventsNamed("mode_enter");
                return !entered.empty() && entered.back().Field("mode") == "fever";
            },
            240.0));
    }
};

TEST_F(GameGoldenTest, NormalPlayShowsAReticleAndACoinInFlight) {
    // Three throwers bought; while their throws fly, the last cut's coin is on its way (the
    // throwers throw together, so that coin is paid the way a cut pays it).
    IdleFramework::IdleManager::Instance()->AddMoney(1e6f);
    auto& throwers = scene.Get<IdleFramework::UpgradeController>("Game/Upgrades/Throwers");
    throwers.Upgrade();
    throwers.Upgrade();
    ASSERT_TRUE(scene.PlayUntilEvent("throw", 10.0));
    scene.Frames(8);
    CoinGenerator::Instance()->GenerateUiCollectible(scene.Find("Player").GetTransform(), 5.f);
    scene.Frames(12);
    ASSERT_TRUE(Shows<TargetingController>());
    ExpectMatchesGolden("game_normal", scene.Engine());
}

TEST_F(GameGoldenTest, FeverModeThrowsWhereThePlayerTaps) {
    PlayUntilFever();
    // Past "Fever Mode!", "Tap to throw!" and "Go!", then a few taps in the play field.
    scene.Play(6.0);
    for (int i = 0; i < 3; ++i) {
        scene.Tap(glm::vec2(kSize.x * 0.5f, kSize.y * 0.45f));
        scene.Play(0.2);
    }
    ExpectMatchesGolden("game_fever", scene.Engine());
}

TEST_F(GameGoldenTest, TheUpgradesPopupOpensOverThePlay) {
    scene.Play(5.0);
    scene.Tap(scene.ScreenOfUi("UI/HUD/UpgradesButton"));
    ASSERT_TRUE(scene.PlayUntilEvent("popup_show", 2.0));
    scene.Play(1.0);  // its fade
    ExpectMatchesGolden("game_upgrades", scene.Engine());
}

}  // namespace
