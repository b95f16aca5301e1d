/*
 * Checks how scene loading progress is turned into a slider value, then runs a real scene change
 * behind a loading screen. The scene fixture registers the target scene, builds a loading scene
 * with the loader wired to its widgets, and records slider changes. Frames then carry the load
 * forward until the target's root object exists and the loading scene's objects are gone.
 */
#include "feedback/level_loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/scene_loading.h"
#include "host/ui/ui_object.h"
#include "host/ui/widgets/slider.h"

namespace {

TEST(LevelLoaderTest, TheSliderReadsTheHostsProgressAsFullFromPointNine) {
    struct Case {
        float progress, shown;
    };
    for (const Case& c : {Case{0.f, 0.f}, Case{0.3f, 1.f / 3.f}, Case{0.45f, 0.5f}, Case{0.9f, 1.f},
                          Case{0.95f, 1.f}, Case{1.f, 1.f}}) {
        // Progress is divided by 0.9 and capped at 1: 0.45 gives 0.5, while 0.95 would give about
        // 1.06 and shows as 1. The comparison allows for float rounding in cases such as 0.3 /
        // 0.9.
        EXPECT_FLOAT_EQ(LevelLoader::SliderValue(c.progress), c.shown) << c.progress;
    }
}

// A loading scene whose loader goes on to the scene "Main", second in the build's list.
struct LevelLoaderSceneTest : ::testing::Test {
    host::Engine engine;
    std::vector<float> shown;
    host::Ref<host::SceneObject> screen;
    host::Ref<host::SceneObject> mainRoot;

    LevelLoaderSceneTest() {
        // The list and the target scene are registered before loading starts, since the loader
        // finds its target by position in this list.
        host::SceneLoading::SetSceneList({"Loading", "Main"});
        host::SceneLoading::RegisterScene("Main",
                                          [this] { mainRoot = &engine.CreateObject("Main Root"); });
        engine.LoadScene("Loading", [this] {
            host::SceneObject& canvas = host::CreateUiObject("Canvas");
            screen = &host::CreateUiObject("Loading Screen", &canvas.GetTransform());
            // Starts switched off, so finding it on after a frame proves that the loader turned it
            // on.
            screen->SetActive(false);
            auto& slider =
                host::CreateUiObject("Progress", &screen->GetTransform()).Add<host::Slider>();
            slider.onValueChanged.AddListener(this,
                                              [this](float value) { shown.push_back(value); });
            auto& loader = engine.CreateObject("Loader").Add<LevelLoader>();
            // Positions count from zero, so 1 is "Main".
            loader.listIndex = 1;
            loader.loadingScreen = screen;
            loader.slider = &slider;
        });
    }
    // True once the target scene's builder has run and its root object is alive.
    bool Loaded() const { return static_cast<bool>(mainRoot); }
};

TEST_F(LevelLoaderSceneTest, ShowsTheLoadingScreenAndTheProgressUntilTheSceneIsReplaced) {
    engine.Frame();
    EXPECT_TRUE(screen->ActiveSelf());
    // At most ten more frames, so a load that never finishes fails the test and does not hang it.
    for (int i = 0; i < 10 && !Loaded(); ++i) engine.Frame();
    ASSERT_TRUE(Loaded());
    EXPECT_FALSE(screen);  // gone with the loading scene
    // Reading the last element of an empty vector is undefined, so the test stops here if the
    // slider never moved.
    ASSERT_FALSE(shown.empty());
    // The slider moved forward only, and only through values the host reported.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    EXPECT_LE(shown.back(), 1.f);
}

}  // namespace
