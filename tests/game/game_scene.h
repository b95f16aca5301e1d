#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/event_log.h"
#include "tests/support/temp_folder.h"

namespace game_testing {

// One game event as the log gave it, with its fields as text.
struct LoggedEvent {
    double time = 0.0;  // engine time when it happened
    std::string event;
    std::vector<std::pair<std::string, std::string>> fields;

    std::string Field(const std::string& key) const;
};

// The game's real scene (content/scenes/Main.json) over a fresh data folder, on a real engine
// with a 720 x 1280 screen, its events recorded. Restart() is the next start of the game on
// the same folder.
class GameScene {
  public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit GameScene(uint64_t seed = 1);
    ~GameScene();

    host::Engine& Engine() { return *engine_; }
    double Now() const { return engine_->Time().time; }
    void Frames(int count = 1);
    void Play(double seconds);
    // Plays until `done` holds; the engine time it held at, or nothing within `limit` seconds.
    std::optional<double> PlayUntil(const std::function<bool()>& done, double limit = 30.0);
    // Plays until an event of that name is logged after now; its record.
    std::optional<LoggedEvent> PlayUntilEvent(const std::string& event, double limit = 30.0);

    // Plays until the save under way is written, giving its background thread the time it needs.
    void FinishSave();

    // A tap of the primary pointer: down in the next frame, up in the one after.
    void Tap(glm::vec2 screen);
    // Where a world point shows on the screen through the main camera.
    glm::vec2 ScreenOf(const glm::vec3& world) const;
    // The screen centre of a UI object found by its path.
    glm::vec2 ScreenOfUi(const std::string& path) const;

    host::SceneObject& Find(const std::string& path) const;
    template <class T>
    T& Get(const std::string& path) const {
        T* found = Find(path).Get<T>();
        if (!found) throw std::runtime_error(path + " has no such component");
        return *found;
    }

    const std::vector<LoggedEvent>& Events() const { return events_; }
    std::vector<LoggedEvent> EventsNamed(const std::string& name) const;
    size_t Count(const std::string& name) const { return EventsNamed(name).size(); }
    std::vector<std::string> Problems() const;  // warning and error lines

    const testing_support::TempDataFolder& Folder() const { return *folder_; }
    void Restart(uint64_t seed = 1);

  private:
    void Start(uint64_t seed);
    void Stop();

    std::shared_ptr<testing_support::TempDataFolder> folder_;
    std::unique_ptr<host::LogCapture> log_;
    std::unique_ptr<host::Engine> engine_;
    std::vector<LoggedEvent> events_;
};

}  // namespace game_testing
