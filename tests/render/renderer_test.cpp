#include "render/renderer.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/platform/input.h"
#include "render/offscreen_target.h"
#include "tests/render/support/gl_test_context.h"
#include "tests/render/support/showcase_scene.h"

namespace {

TEST(RendererTest, AFrameOfEveryLayerTakesFewDrawCalls) {
    SKIP_WITHOUT_GL();
    const glm::ivec2 size(270, 480);
    host::Engine engine({.seed = 7});
    host::GetInput(engine).SetScreenSize(glm::vec2(size));
    render_testing::BuildShowcaseScene(engine);
    for (int i = 0; i < 20; ++i) engine.Frame(1.f / 60.f);
    render::Renderer renderer;
    render::OffscreenTarget target(size);
    renderer.Render(engine, size, target.Framebuffer());

    const render::FrameStats& stats = renderer.Stats();
    EXPECT_EQ(stats.meshes, 8u);  // the two throwers share one draw call
    EXPECT_GT(stats.particles, 10u);
    EXPECT_GT(stats.uiItems, 20u);  // the glyphs count one each
    // Shadow and lit passes of 7 distinct meshes, 2 particle blends, a few UI batches.
    EXPECT_LE(stats.drawCalls, 30);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
