/*
 * Runs the load as a frame routine that copies the operation's progress to the slider each frame
 * until the operation is done.
 */
#include "feedback/level_loader.h"

#include <algorithm>

#include "host/core/scene_object.h"
#include "host/platform/scene_loading.h"
#include "host/ui/widgets/slider.h"

HOST_DEFINE_TYPE(LevelLoader, "LevelLoader", [](auto& t) {
    t.Field("listIndex", &LevelLoader::listIndex);
    t.Field("scenes", &LevelLoader::scenes);
    t.Field("loadingScreen", &LevelLoader::loadingScreen);
    t.Field("slider", &LevelLoader::slider);
    t.Method("LoadLevel", &LevelLoader::LoadLevel);
})

void LevelLoader::OnStart() {
    Component::OnStart();
    LoadLevel(listIndex);
}

void LevelLoader::LoadLevel(int sceneIndex) {
    StartRoutine(Load(sceneIndex));
}

float LevelLoader::SliderValue(float progress) {
    // Progress 0.45 gives 0.5 and 0.9 gives 1; the clamp holds 1.0, which would give about 1.11,
    // at 1.
    return std::clamp(progress / 0.9f, 0.f, 1.f);
}

host::Routine LevelLoader::Load(int sceneIndex) {
    const auto operation = host::SceneLoading::LoadSceneAsync(sceneIndex);
    if (host::SceneObject* screen = loadingScreen.Get()) screen->SetActive(true);
    while (!operation->IsDone()) {
        // Looked up again each frame, because the bar may go away between two frames; without one
        // the load simply runs on.
        if (host::Slider* bar = slider.Get()) bar->SetValue(SliderValue(operation->Progress()));
        co_await host::NextFrame();
    }
}
