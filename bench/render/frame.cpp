// The renderer off screen on Mesa's software rasteriser: one frame of the game's normal play
// (three throwers, fruit in flight) and of the showcase scene, at the phone's two common
// portrait sizes. Counters: the renderer's CPU time, the GPU's time
// (timer queries), draw calls and heap allocations per rendered frame (the goal is none).
// Time to first frame: the whole game, from process start to its first picture written.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "content/meshes/figures.h"
#include "economy/manager/idle_manager.h"
#include "economy/upgrades/upgrade_controller.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/platform/data_folder.h"
#include "host/platform/input.h"
#include "render/gl/gl.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"
#include "tests/render/support/showcase_scene.h"

extern char** environ;

namespace {

render::GlWindow* Window() {
    static std::string error;
    static const std::unique_ptr<render::GlWindow> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return render::GlWindow::Open({.visible = false, .vsync = false}, error);
    }();
    return window.get();
}

// The game's scene on a fresh data folder, 8 s into normal play with three throwers.
bool StartGame(host::Engine& engine) {
    const auto folder = std::filesystem::temp_directory_path() / "slashidle-bench-render";
    std::filesystem::remove_all(folder);
    host::DataFolder::Set(folder.string());
    host::Log::SetEcho(false);
    content::Meshes::Register();
    if (!host::SceneData::LoadSceneFile("Main")) return false;
    engine.Frame(1.f / 60.f);
    IdleFramework::IdleManager::Instance()->AddMoney(1e6f);
    host::SceneObject* throwers = engine.ActiveScene().Find("Game/Upgrades/Throwers");
    if (throwers == nullptr) return false;
    throwers->Get<IdleFramework::UpgradeController>()->Upgrade();
    throwers->Get<IdleFramework::UpgradeController>()->Upgrade();
    for (int i = 0; i < 8 * 60; ++i) engine.Frame(1.f / 60.f);
    return true;
}

void RenderFrame(benchmark::State& state, bool game) {
    if (Window() == nullptr) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    host::Engine engine({.seed = 3});
    host::GetInput(engine).SetScreenSize(glm::vec2(size));
    if (!game) {
        render_testing::BuildShowcaseScene(engine);
    } else if (!StartGame(engine)) {
        state.SkipWithError("the game's scene did not load");
        return;
    }
    render::Renderer renderer;
    render::OffscreenTarget target(size);
    // Warm up: buffers grow to the scene, meshes and the glyph atlas are uploaded.
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.f / 60.f);
        renderer.Render(engine, size, target.Framebuffer());
    }
    glFinish();
    uint64_t allocations = 0;
    double cpuMs = 0;
    double gpuMs = 0;
    int gpuFrames = 0;
    for (auto _ : state) {
        engine.Frame(1.f / 60.f);
        const bench::AllocationScope scope;
        renderer.Render(engine, size, target.Framebuffer());
        allocations += scope.Count();
        // Wait for the picture, as a swap would: the time then includes the rasterising.
        glFinish();
        cpuMs += renderer.Stats().cpuMs;
        if (renderer.Stats().gpuMs >= 0) {
            gpuMs += renderer.Stats().gpuMs;
            ++gpuFrames;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["renderer_cpu_ms"] = cpuMs / frames;
    state.counters["gpu_ms"] = gpuFrames > 0 ? gpuMs / gpuFrames : -1.0;
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
}
void GameFrame(benchmark::State& state) {
    RenderFrame(state, true);
}
void ShowcaseFrame(benchmark::State& state) {
    RenderFrame(state, false);
}
BENCHMARK(GameFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(ShowcaseFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The game's executable drawing its first picture off screen and exiting.
void TimeToFirstFrame(benchmark::State& state) {
    const std::string game = std::string(SLASHIDLE_BINARY_DIR) + "/app/slashidle";
    const std::string picture =
        (std::filesystem::temp_directory_path() / "slashidle-first-frame.png").string();
    if (!std::filesystem::exists(game)) {
        state.SkipWithError("the game is not built");
        return;
    }
    for (auto _ : state) {
        std::string data =
            (std::filesystem::temp_directory_path() / "slashidle-first-frame-data").string();
        const char* argv[] = {game.c_str(), "--screenshot", picture.c_str(), "--at",
                              "0",          "--data-dir",   data.c_str(),    nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, game.c_str(), nullptr, nullptr, const_cast<char**>(argv),
                        environ) != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            return;
        }
    }
}
BENCHMARK(TimeToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
