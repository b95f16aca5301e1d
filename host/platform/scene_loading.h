#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A scene load under way: progress from 0 to 1 over a few frames, done once the new scene's
// creation steps have run.
class SceneLoadOperation {
  public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    const std::string& SceneName() const { return name_; }

  private:
    friend struct SceneLoader;
    std::string name_;
    float progress_ = 0.f;
    bool done_ = false;
    bool failed_ = false;
    int stage_ = 0;
};

// Scenes by index, as the game's build lists them: content/scenes/scenes.json (an array of
// names) unless set in code. A scene is a registered builder or scenes/<name>.json.
namespace SceneLoading {

void SetSceneList(std::vector<std::string> names);
const std::vector<std::string>& SceneList();
void RegisterScene(const std::string& name, std::function<void()> build);

// Starts loading scene `index` over the next frames; an index outside the list gives an
// operation that is done and failed at once, with an error in the log.
std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);

}  // namespace SceneLoading
}  // namespace host
