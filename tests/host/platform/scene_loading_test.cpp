/*
 * Loads scenes by their index in the scene list and steps the engine until the returned operation
 * is done. The list turns an index into a name, and the name selects the builder registered for
 * it. One test checks progress and the swap of scenes, the other the two ways a load can fail.
 */
#include "host/platform/scene_loading.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "tests/support/step_log.h"

using testing_support::Probe;
using testing_support::Steps;

TEST(SceneLoadingTest, LoadsByIndexOverFramesWithRisingProgress) {
    host::Engine engine;
    host::SceneLoading::SetSceneList({"Menu", "Level"});
    host::SceneLoading::RegisterScene(
        "Level", [] { host::Engine::Current().CreateObject("Ground").Add<Probe>(); });
    engine.CreateObject("Old");
    // Steps is shared between tests, so it is emptied before the load.
    Steps().clear();
    auto op = host::SceneLoading::LoadSceneAsync(1);
    std::vector<float> progress{op->Progress()};
    while (!op->IsDone()) {
        engine.Frame();
        progress.push_back(op->Progress());
        // Ends the test after nine frames if the load never finishes, instead of looping for ever.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_FALSE(op->Failed());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(engine.ActiveScene().Name(), "Level");
    EXPECT_EQ(engine.ActiveScene().Find("Old"), nullptr);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"Ground.create", "Ground.enable"}));
}

TEST(SceneLoadingTest, UnknownIndexOrSceneFailsWithAnError) {
    host::Engine engine;
    host::SceneLoading::SetSceneList({"NoSuchScene"});
    host::LogCapture log;
    // An index outside the list fails within the call; no frame is needed.
    EXPECT_TRUE(host::SceneLoading::LoadSceneAsync(5)->Failed());
    // Index 0 is in the list, but its name has no builder, so this failure may take some frames to
    // show.
    auto op = host::SceneLoading::LoadSceneAsync(0);
    for (int i = 0; i < 5 && !op->IsDone(); ++i) engine.Frame();
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
}
