#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class SceneObject;
class Slider;
}  // namespace host

// For a loading scene: loads another scene in the background in place of the current one,
// shows the loading screen meanwhile and moves the slider with the progress. It starts with
// the scene at listIndex in its first-frame step.
class LevelLoader : public host::Component {
    HOST_TYPE(LevelLoader, host::Component)
  public:
    // Authored: the index in the build's scene list loaded at start.
    int listIndex = 0;
    // Scene names kept for the authoring side; nothing reads them in play.
    std::vector<std::string> scenes;
    host::Ref<host::SceneObject> loadingScreen;
    host::Ref<host::Slider> slider;

    void OnStart() override;

    void LoadLevel(int sceneIndex);
    // Nothing to do in play.
    void Refresh() {}

    // What the slider shows for the host's progress: the host reports 0.9 once the scene is
    // read and only its activation is left, so 0.9 already reads as full.
    static float SliderValue(float progress);

  private:
    host::Routine Load(int sceneIndex);
};
