// Pictures of seeded scenes drawn off screen, compared with the ones kept in golden/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "host/core/engine.h"
#include "host/platform/input.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"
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

struct GoldenCase {
    const char* name;
    std::function<void(host::Engine&)> build;
    int frames;
};

render_testing::Picture Draw(const GoldenCase& scene) {
    host::Engine engine({.seed = 7});
    host::GetInput(engine).SetScreenSize(glm::vec2(kSize));
    scene.build(engine);
    for (int i = 0; i < scene.frames; ++i) engine.Frame(1.f / 60.f);
    render::Renderer renderer;
    render::OffscreenTarget target(kSize);
    renderer.Render(engine, kSize, target.Framebuffer());
    return {kSize, target.ReadPixels()};
}

void ExpectMatchesGolden(const GoldenCase& scene) {
    const render_testing::Picture actual = Draw(scene);
    const fs::path golden =
        fs::path(SLASHIDLE_SOURCE_DIR) / "tests/render/golden" / (std::string(scene.name) + ".png");
    const fs::path out = fs::path(SLASHIDLE_BINARY_DIR) / "tests/render" / scene.name;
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
        << scene.name << ": " << comparison.differing << " pixels differ (largest difference "
        << comparison.largest << "); see " << out.string() << ".actual.png and .difference.png";
}

TEST(GoldenPictureTest, TheShowcaseSceneLooksAsItDid) {
    SKIP_WITHOUT_GL();
    ExpectMatchesGolden({"showcase", render_testing::BuildShowcaseScene, 30});
}

}  // namespace
