#include "render/renderer.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/platform/input.h"
#include "render/offscreen_target.h"
#include "tests/game/game_scene.h"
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

// Preparing draws every pass with stand-ins that show nothing; the frame after is the frame
// an unprepared renderer draws.
TEST(RendererTest, APreparedRendererDrawsNothingThenTheSameFrame) {
    SKIP_WITHOUT_GL();
    const glm::ivec2 size(270, 480);
    host::Engine engine({.seed = 7});
    host::GetInput(engine).SetScreenSize(glm::vec2(size));
    render_testing::BuildShowcaseScene(engine);
    for (int i = 0; i < 20; ++i) engine.Frame(1.f / 60.f);
    render::OffscreenTarget target(size);

    render::Renderer prepared;
    prepared.Prepare(size, target.Framebuffer());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<uint8_t> blank = target.ReadPixels();
    for (size_t i = 4; i < blank.size(); ++i) {
        ASSERT_EQ(blank[i], blank[i % 4]) << "a stand-in drew at pixel " << i / 4;
    }
    prepared.Render(engine, size, target.Framebuffer());
    const std::vector<uint8_t> frame = target.ReadPixels();
    render::Renderer unprepared;
    unprepared.Render(engine, size, target.Framebuffer());
    EXPECT_TRUE(target.ReadPixels() == frame);
    EXPECT_EQ(prepared.Stats().drawCalls, unprepared.Stats().drawCalls);
}

// A window draws between the logic frames and a headless run does not: the play must be the
// same, event for event, or a replay would not show what was seen.
TEST(RendererTest, DrawingBetweenFramesChangesNothingInThePlay) {
    SKIP_WITHOUT_GL();
    const glm::ivec2 size(135, 240);
    const auto play = [&](bool draw) {
        game_testing::GameScene scene(5);
        host::GetInput(scene.Engine()).SetScreenSize(glm::vec2(size));
        std::unique_ptr<render::Renderer> renderer;
        std::unique_ptr<render::OffscreenTarget> target;
        if (draw) {
            renderer = std::make_unique<render::Renderer>();
            target = std::make_unique<render::OffscreenTarget>(size);
        }
        for (int frame = 0; frame < 300; ++frame) {
            if (frame % 50 == 10) scene.Tap(glm::vec2(size) * glm::vec2(0.5f, 0.4f));
            scene.Frames(1);
            if (renderer && frame % 2 == 0)
                renderer->Render(scene.Engine(), size, target->Framebuffer());
        }
        std::vector<std::string> events;
        for (const game_testing::LoggedEvent& e : scene.Events()) {
            // A save is written on a background thread: the frame it lands in follows the
            // clock, here as in any run that does not wait for it.
            if (e.event == "save") continue;
            std::string line = std::to_string(e.time) + " " + e.event;
            for (const auto& [key, value] : e.fields) line += " " + key + "=" + value;
            events.push_back(line);
        }
        return events;
    };
    const std::vector<std::string> headless = play(false);
    ASSERT_GT(headless.size(), 20u);
    EXPECT_EQ(play(true), headless);
}

}  // namespace
