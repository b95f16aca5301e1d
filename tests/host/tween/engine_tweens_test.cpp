#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/scene_object.h"
#include "host/tween/tween_engine.h"

namespace {

constexpr float kFrame = 0.25f;

// Starts a linear tween from 0 to 1 over one second in its first per-frame or late step: the
// first use of the engine's tween clock.
class FirstTween : public host::Component {
    HOST_TYPE(FirstTween, host::Component)
  public:
    bool late = false;
    float value = -1.f;

    void OnUpdate() override {
        if (!late) Start();
    }
    void OnLateUpdate() override {
        if (late) Start();
    }

  private:
    void Start() {
        if (value >= 0.f) return;
        value = 0.f;
        host::Tweens()
            .To([this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f)
            .SetEase(host::Ease::Linear);
    }
};
HOST_DEFINE_TYPE(FirstTween, "FirstTween", host::NoFields)

// Made before the tween stage, a tween takes no time off its first frame; made after it, it
// counts the whole next frame: either way it reads a quarter after two frames.
TEST(EngineTweensTest, AClockFirstUsedDuringAFrameKeepsTheFrameTiming) {
    for (const bool late : {false, true}) {
        host::Engine engine;
        auto& starter = engine.CreateObject("Starter").Add<FirstTween>();
        starter.late = late;
        engine.Frame(kFrame);
        EXPECT_EQ(starter.value, 0.f) << late;
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(starter.value, 0.25f) << late;
    }
}

TEST(EngineTweensTest, EachEngineHasItsOwnClock) {
    host::Engine first;
    host::Tweens(first).SetGlobalTimeScale(0.5f);
    {
        host::Engine second;
        EXPECT_EQ(host::Tweens(second).GlobalTimeScale(), 1.f);
        EXPECT_EQ(&host::Tweens(), &host::Tweens(second));
    }
    EXPECT_EQ(host::Tweens(first).GlobalTimeScale(), 0.5f);
}

}  // namespace
