#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/controller_rumble.h"
#include "app/drawing_build.h"
#include "app/input_script.h"
#include "app/logic_frame.h"
#include "app/run_summary.h"
#include "app/sdl_input.h"
#include "app/sound/audio_output.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/event_log.h"
#include "host/platform/input.h"
#include "render/debug_overlay.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"
#include "save/util/task_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
// After a stall (a dragged window, a debugger) the game does not race to catch up.
constexpr int kMostStepsPerDisplayFrame = 4;

// The game's step before each logic frame, where it has one.
auto BeforeFrameOf(const GameHooks& game) {
    return [&game](host::Engine& engine, int64_t frame) {
        if (game.beforeFrame) game.beforeFrame(engine, frame);
    };
}

// Milliseconds since this process started (Linux: from its start time in /proc), or since
// this was first called where that cannot be read.
double MillisecondsSinceProcessStart() {
    static const auto fallback = Clock::now();
#ifdef __linux__
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    std::FILE* uptime = std::fopen("/proc/uptime", "r");
    double started = -1;
    double now = -1;
    if (stat != nullptr) {
        // Field 22, after the command name in parentheses (which may hold spaces).
        char buffer[1024] = {};
        const size_t read = std::fread(buffer, 1, sizeof(buffer) - 1, stat);
        buffer[read] = 0;
        const char* after = std::strrchr(buffer, ')');
        unsigned long long ticks = 0;
        if (after != nullptr &&
            std::sscanf(after + 2,
                        "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d "
                        "%*d %*d %*d %llu",
                        &ticks) == 1) {
            started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
        std::fclose(stat);
    }
    if (uptime != nullptr) {
        if (std::fscanf(uptime, "%lf", &now) != 1) now = -1;
        std::fclose(uptime);
    }
    if (started >= 0 && now >= started) return (now - started) * 1000.0;
#endif
    return std::chrono::duration<double, std::milli>(Clock::now() - fallback).count();
}

void LogFirstFrame(const char* what = "First frame") {
    char text[96];
    std::snprintf(text, sizeof(text), "%s drawn %.0f ms after the process started.", what,
                  MillisecondsSinceProcessStart());
    host::Log::Info(text);
}

}  // namespace

int RunWindow(const WindowRunOptions& options, uint64_t seed, const GameHooks& game) {
    InputScript replay;
    glm::ivec2 size = options.size;
    if (!replay.LoadReplay(options.replay)) return 1;
    if (!options.replay.empty()) {
        // The same screen as recorded, so that every tap lands where it did.
        size = glm::ivec2(replay.Screen());
    }
    std::string error;
    const auto window = render::GlWindow::Open(
        {.size = size, .visible = true, .vsync = options.fpsCap == 0, .gles = options.gles}, error);
    if (!window) {
        host::Log::Error("No window could be opened: " + error);
        return 1;
    }
    host::Log::Info("Window: " + window->Description());
    InputScript record;
    record.SetScreen(glm::vec2(window->DrawableSize()));

    host::Engine engine({.seed = seed});
    host::Input& input = host::GetInput(engine);
    const glm::ivec2 firstDrawable = window->DrawableSize();
    input.SetScreenSize(glm::vec2(firstDrawable));
    int64_t logicFrames = 0;
    // As many frames as a headless run of these seconds takes.
    const int64_t frameLimit = options.seconds > 0
                                   ? static_cast<int64_t>(options.seconds / kLogicStep + 0.5)
                                   : std::numeric_limits<int64_t>::max();
    FrameTimeHistogram frameMicros;
    const auto playFrame = [&](glm::ivec2 drawable) {
        if (drawable.x > 0 && drawable.y > 0) input.SetScreenSize(glm::vec2(drawable));
        PlayLogicFrame(engine, replay, logicFrames, BeforeFrameOf(game), frameMicros);
        ++logicFrames;
    };

    DrawingBuild build(*window, firstDrawable, false);
    if (!options.record.empty() && game.record) game.record(record);
    game.start(engine);
    if (!options.replay.empty()) {
        // A replay is there to reproduce: its saves land in the frames they do headless.
        EntitySaveSystem::Util::TaskController::SetAwaitBackground(true);
    }
    // The first frame is played while the shaders compile, and is the first picture.
    if (logicFrames < frameLimit) playFrame(firstDrawable);
    const std::unique_ptr<render::Renderer> renderer = build.Take().renderer;
    if (!renderer) return 1;
    AudioOutput audio;
    if (SoundCues* cues = audio.Cues()) {
        host::EventLog& log = host::GetEventLog(engine);
        log.SetSink([previous = log.Sink(), cues](std::string_view event,
                                                  std::span<const host::EventField> fields) {
            if (previous) previous(event, fields);
            cues->OnEvent(event, fields);
        });
    }

    std::optional<ControllerRumble> rumble;
    SdlInput sdlInput;
    render::DebugOverlay overlay;
    bool showOverlay = false;
    int64_t displayFrames = 0;
    double accumulator = 0;
    const auto begin = Clock::now();
    auto last = begin;
    // Without a cap, the display's rate: where vsync does not block (some virtual displays),
    // the loop still does not spin.
    SDL_DisplayMode mode{};
    const int refresh =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const auto frameBudget =
        std::chrono::duration<double>(1.0 / (options.fpsCap > 0 ? options.fpsCap : refresh));
    bool running = true;
    while (running) {
        const auto frameStart = Clock::now();
        const glm::ivec2 drawable = window->DrawableSize();
        const glm::ivec2 windowSize = window->WindowSize();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
                showOverlay = !showOverlay;
            }
            if (!options.replay.empty()) continue;  // a replay plays only what it recorded
            if (std::optional<InputEvent> translated =
                    sdlInput.Translate(event, windowSize, drawable)) {
                translated->frame = logicFrames;
                translated->QueueTo(input);
                if (!options.record.empty()) record.Add(*translated);
            }
        }

        const auto now = Clock::now();
        accumulator += std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        int steps = 0;
        // A little slack, so that a display at 60 Hz gets exactly one step a frame.
        while (accumulator >= kLogicStep * 0.9 && steps < kMostStepsPerDisplayFrame &&
               logicFrames < frameLimit) {
            playFrame(drawable);
            accumulator -= kLogicStep;
            ++steps;
        }
        if (steps == kMostStepsPerDisplayFrame) accumulator = 0;
        if (logicFrames >= frameLimit) running = false;

        audio.FollowSwitch();
        if (window->Minimized()) {
            // Nothing to draw; the game goes on at its own pace.
            SDL_WaitEventTimeout(nullptr, 16);
            continue;
        }
        const host::DrawList* extra = nullptr;
        if (showOverlay) {
            overlay.Update(std::chrono::duration<double>(Clock::now() - frameStart).count(),
                           renderer->Stats(), CountObjects(engine));
            extra = &overlay.List(drawable);
        }
        renderer->Render(engine, drawable, 0, extra);
        window->Swap();
        if (displayFrames++ == 0) {
            LogFirstFrame();
            // Looking for game controllers takes a while: not before the first picture.
            rumble.emplace();
        }
        std::this_thread::sleep_until(frameStart + frameBudget);
    }

    if (!options.record.empty()) {
        const std::string problem = record.Save(options.record);
        if (!problem.empty()) host::Log::Error("The recording was not written: " + problem);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    char extra[96];
    std::snprintf(extra, sizeof(extra), ", %.1f fps drawn", wall > 0 ? displayFrames / wall : 0.0);
    host::GetEventLog(engine).SetSink(nullptr);  // the cues go before the engine
    game.summary(engine, frameMicros, extra);
    return 0;
}

int RunScreenshot(const WindowRunOptions& options, uint64_t seed, const GameHooks& game) {
    render::UseOffscreenVideoWithoutDisplay();
    std::string error;
    const auto window = render::GlWindow::Open(
        {.size = options.size, .visible = false, .gles = options.gles}, error);
    if (!window) {
        host::Log::Error("No GL context for the picture: " + error);
        return 1;
    }
    host::Log::Info("Drawing off screen: " + window->Description());
    InputScript replay;
    if (!replay.LoadReplay(options.replay)) return 1;
    DrawingBuild build(*window, options.size, true);
    host::Engine engine({.seed = seed});
    host::Input& input = host::GetInput(engine);
    input.SetScreenSize(glm::vec2(options.size));
    game.start(engine);
    const auto frames = static_cast<int64_t>(options.at / kLogicStep + 0.5);
    FrameTimeHistogram frameMicros;
    for (int64_t frame = 0; frame < std::max<int64_t>(frames, 1); ++frame) {
        PlayLogicFrame(engine, replay, frame, BeforeFrameOf(game), frameMicros);
    }
    const Drawing drawing = build.Take();
    if (!drawing.renderer) return 1;
    drawing.renderer->Render(engine, options.size, drawing.target->Framebuffer());
    std::vector<uint8_t> pixels = drawing.target->ReadPixels();
    // With --at 0 this is the time to the first frame.
    LogFirstFrame("Picture");
    const std::string problem = render::WritePng(options.screenshot, options.size, pixels);
    if (!problem.empty()) {
        host::Log::Error("The picture was not written: " + problem);
        return 1;
    }
    game.summary(engine, frameMicros, ", picture " + options.screenshot);
    return 0;
}
