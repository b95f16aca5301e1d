/*
 * Checks when the money label changes its text during the pulse of its counter, and that the scale
 * settles back to 1. The parameterised fixture builds one counter at a given game speed; the test
 * then changes the money and records text and scale after each frame. The frame where the text
 * changes is compared with the pulse's peak scale and duration. A second test covers two
 * overlapping changes and a disabled view.
 */
#include "economy/views/money_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/transform.h"
#include "tests/economy/views/economy_views_test.h"

namespace economy_testing {
namespace {

struct MoneyViewTest : EconomyViewsTest, ::testing::WithParamInterface<float> {
    MoneyView* view = nullptr;
    host::Label* label = nullptr;
    host::Image* icon = nullptr;

    void Make(float startMoney, float gameSpeed) {
        Build(startMoney, [&] {
            manager->baseSpeedMultiplier = gameSpeed;
            moneyData->icon = "coin";
            // The canvas has to exist before the first Box, which reads canvas->Owner() when it
            // gets no parent.
            MakeCanvas();
            host::SceneObject& counter = Box("Money", {40, 1800}, {300, 80});
            icon = &Box("Icon", {0, 0}, {80, 80}, &counter).Add<host::Image>();
            label = &LabelIn(counter);
            view = &counter.Add<MoneyView>();
            view->currency = moneyData;
            view->icon = icon;
            view->label = label;
        });
    }
    float Scale() const { return view->GetTransform().LocalScale().x; }
};

// Each frame's text and scale until the pulse is over.
struct Seen {
    std::string text;
    float scale;
};

TEST_P(MoneyViewTest, TheNewAmountIsWrittenAtThePeakOfThePulse) {
    const float speed = GetParam();
    Make(0.f, speed);
    Play(1.f);  // the pulse of the start
    EXPECT_EQ(label->Text(), "0");
    EXPECT_EQ(icon->SpriteName(), "coin");
    EXPECT_FLOAT_EQ(Scale(), 1.f);

    struct Case {
        float amount;
        const char* shown;
    };
    for (const Case& c : {Case{15000.f, "15K"}, Case{1500.f, "1500"}}) {
        const std::string before = label->Text();
        // AddMoney takes a difference, so the second case adds 1500 - 15000 = -13500 and covers a
        // falling amount too.
        manager->AddMoney(c.amount - money->amount);
        // Frames that do not divide the pulse: the peak falls inside one.
        constexpr float dt = 0.007f;
        std::vector<Seen> frames;
        // Sixty frames of 0.007 s are 0.42 s, which has to outlast the whole pulse even at speed
        // 1, as the last frame is expected at scale 1.
        for (int i = 0; i < 60; ++i) {
            engine->Frame(dt);
            frames.push_back({label->Text(), Scale()});
        }
        size_t written = 0;
        while (written < frames.size() && frames[written].text == before) ++written;
        ASSERT_LT(written, frames.size()) << c.shown;
        EXPECT_EQ(frames[written].text, c.shown);
        EXPECT_NEAR(frames[written].scale, MoneyView::PULSE_SCALE, 1e-4f) << "not at the peak";
        for (size_t i = 0; i < written; ++i) EXPECT_LT(frames[i].scale, MoneyView::PULSE_SCALE);
        // The first frame whose tween time reaches one stretch of the pulse.
        const float tweenTimePerFrame = dt * speed;
        // Index `written` is frame number written + 1. At speed 3 a frame is worth 0.021 of tween
        // time.
        EXPECT_GE(static_cast<float>(written + 1) * tweenTimePerFrame, MoneyView::PULSE_DURATION);
        EXPECT_LT(static_cast<float>(written) * tweenTimePerFrame, MoneyView::PULSE_DURATION);
        EXPECT_FLOAT_EQ(frames.back().scale, 1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, MoneyViewTest, ::testing::Values(1.f, 3.f));

TEST_F(EconomyViewsTest, OverlappingPulsesEndWithTheAmountOfTheLastPeak) {
    MoneyView* view = nullptr;
    host::Label* label = nullptr;
    Build(0.f, [&] {
        MakeCanvas();
        host::SceneObject& counter = Box("Money", {40, 1800}, {300, 80});
        label = &LabelIn(counter);
        view = &counter.Add<MoneyView>();
        view->currency = moneyData;
        view->label = label;
    });
    Play(1.f);
    manager->AddMoney(100.f);
    // One short frame only, so that the second amount arrives while the first pulse is still
    // running.
    engine->Frame(0.05f);
    manager->AddMoney(200.f);
    Play(1.f);
    EXPECT_EQ(label->Text(), "300");
    EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 1.f);

    // Disabled, it no longer follows the money.
    view->SetEnabled(false);
    manager->AddMoney(100.f);
    Play(1.f);
    EXPECT_EQ(label->Text(), "300");
}

}  // namespace
}  // namespace economy_testing
