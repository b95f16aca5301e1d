/*
 * Runs the game's Main scene frame by frame so that tests can play it, tap on it and look into it.
 * Start() sets up the log capture, the engine and the event sink, then loads the scene and runs
 * its first frame. The play functions advance the engine in fixed steps and measure their limits
 * in engine time, while the sink adds events to events_, which the event queries read. Restart()
 * goes through Start() again with the same folder_, so files stay while the log and events begin
 * anew.
 */
#include "tests/game/game_scene.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "content/meshes/figures.h"
#include "host/core/scene.h"
#include "host/core/scene_data.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/layout_rect.h"
#include "host/view/camera.h"
#include "save/save_manager.h"

namespace game_testing {

// The first field with the key wins. A missing key gives an empty string, just like an empty
// field, and std::stof throws on it.
std::string LoggedEvent::Field(const std::string& key) const {
    for (const auto& [k, v] : fields) {
        if (k == key) return v;
    }
    return {};
}

GameScene::GameScene(uint64_t seed) : folder_(std::make_shared<testing_support::TempDataFolder>()) {
    host::Log::SetEcho(false);
    Start(seed);
}

GameScene::~GameScene() {
    // The engine goes before the log capture, so lines from its teardown are still captured. It
    // also has to go before the members are destroyed: events_ is declared last and would go
    // first, while the sink writes to it.
    Stop();
    log_.reset();
    host::Log::SetEcho(true);
}

void GameScene::Stop() {
    // The scene's removals at teardown are not part of the play.
    if (engine_) host::GetEventLog(*engine_).SetSink(nullptr);
    engine_.reset();
}

void GameScene::Start(uint64_t seed) {
    Stop();
    log_ = std::make_unique<host::LogCapture>();
    engine_ = std::make_unique<host::Engine>(host::EngineOptions{.seed = seed});
    events_.clear();
    // Set before the scene loads, so events of the load and of the first frame are recorded too.
    host::GetEventLog(*engine_).SetSink(
        [this](std::string_view event, std::span<const host::EventField> fields) {
            LoggedEvent logged{Now(), std::string(event), {}};
            for (const host::EventField& field : fields) {
                std::string text = std::visit(
                    [](const auto& value) -> std::string {
                        using V = std::decay_t<decltype(value)>;
                        if constexpr (std::is_same_v<V, std::string_view>) {
                            return std::string(value);
                        } else if constexpr (std::is_same_v<V, bool>) {
                            // Handled apart because std::to_string would give 1 or 0. Floats do go
                            // through it, so 1.f becomes "1.000000" and tests compare such fields
                            // as numbers.
                            return value ? "true" : "false";
                        } else {
                            return std::to_string(value);
                        }
                    },
                    field.value);
                logged.fields.emplace_back(std::string(field.key), std::move(text));
            }
            events_.push_back(std::move(logged));
        });
    content::Meshes::Register();
    host::GetInput(*engine_).SetScreenSize({720.f, 1280.f});
    if (!host::SceneData::LoadSceneFile("Main")) throw std::runtime_error("no scene Main");
    engine_->Frame(kFrame);
}

void GameScene::Restart(uint64_t seed) {
    Start(seed);
}

void GameScene::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Frame(kFrame);
}

void GameScene::Play(double seconds) {
    // The small slack absorbs rounding in the summed frame times: Play(0.5) is 30 frames, and a
    // clock a hair short of 0.5 after them must not add another.
    const double end = Now() + seconds - 1e-6;
    while (Now() < end) engine_->Frame(kFrame);
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more at the end, so the last frame counts as well.
std::optional<double> GameScene::PlayUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (Now() < end) {
        if (done()) return Now();
        engine_->Frame(kFrame);
    }
    return done() ? std::optional<double>(Now()) : std::nullopt;
}

std::optional<LoggedEvent> GameScene::PlayUntilEvent(const std::string& event, double limit) {
    // Events logged before the call do not count. The record is copied out, as events_ may move
    // its elements when it grows.
    const size_t seen = events_.size();
    std::optional<LoggedEvent> found;
    PlayUntil(
        [&] {
            for (size_t i = seen; i < events_.size(); ++i) {
                if (events_[i].event == event) {
                    found = events_[i];
                    return true;
                }
            }
            return false;
        },
        limit);
    return found;
}

void GameScene::FinishSave() {
    auto* save = engine_->FindFirst<EntitySaveSystem::SaveManager>();
    // The sleep gives the background thread real time, and the frame lets the engine finish the
    // save. Engine time moves on as well, by up to 2000 / 60 = 33 s. With no save manager or no
    // save under way it returns at once.
    for (int i = 0; i < 2000 && save && save->IsSaving(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine_->Frame(kFrame);
    }
    if (save && save->IsSaving()) throw std::runtime_error("the save did not finish");
}

void GameScene::Tap(glm::vec2 screen) {
    // Only queued: nothing happens until the caller plays frames.
    host::GetInput(*engine_).QueueTap(screen);
}

glm::vec2 GameScene::ScreenOf(const glm::vec3& world) const {
    return glm::vec2(host::Camera::Main()->WorldToScreenPoint(world));
}

glm::vec2 GameScene::ScreenOfUi(const std::string& path) const {
    const auto corners = host::RectOf(Find(path))->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

host::SceneObject& GameScene::Find(const std::string& path) const {
    host::SceneObject* found = engine_->ActiveScene().Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
}

std::vector<LoggedEvent> GameScene::EventsNamed(const std::string& name) const {
    std::vector<LoggedEvent> named;
    for (const LoggedEvent& e : events_) {
        if (e.event == name) named.push_back(e);
    }
    return named;
}

std::vector<std::string> GameScene::Problems() const {
    // Warnings come first and errors after them, whatever order they were logged in.
    std::vector<std::string> problems = log_->Texts(host::LogLevel::Warning);
    for (std::string& error : log_->Texts(host::LogLevel::Error)) problems.push_back(error);
    return problems;
}

}  // namespace game_testing
