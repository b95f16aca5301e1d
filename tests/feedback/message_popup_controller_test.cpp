/*
 * Plays a popup that grows and fades in, stays, and fades out, and checks its state at chosen
 * times along the way. The fixture builds the panel and its content in one batch, and the tests
 * advance the engine in fixed frames from a noted start. The promise returned by a play must
 * resolve at the normal end, and equally when the tweens are killed or the popup is removed.
 */
#include "feedback/message_popup_controller.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/tween/object_tweens.h"
#include "host/tween/tween_engine.h"
#include "host/ui/ui_object.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct PopupTest : ::testing::Test {
    host::Engine engine;
    host::Transform* content = nullptr;
    host::FadeGroup* fadeGroup = nullptr;
    MessagePopupController* popup = nullptr;

    PopupTest() {
        // The references are set inside the batch because the popup rewinds at creation: the first
        // test finds scale and opacity at zero before any frame has run.
        engine.Batch([&] {
            host::SceneObject& panel = host::CreateUiObject("Popup");
            content = &host::CreateUiObject("Content", &panel.GetTransform()).GetTransform();
            fadeGroup = &panel.Add<host::FadeGroup>();
            popup = &panel.Add<MessagePopupController>();
            popup->content = content;
            popup->fadeGroup = fadeGroup;
        });
    }
    // Runs frames until `seconds` have passed since `start`.
    void RunTo(double start, double seconds) {
        while (engine.Time().time - start < seconds - 1e-6) engine.Frame(kFrame);
    }
};

TEST_F(PopupTest, PopsInStaysAndFadesOutInOneAndAHalfSeconds) {
    EXPECT_EQ(content->LocalScale(), glm::vec3(0.f));  // rewound at creation
    EXPECT_EQ(fadeGroup->Alpha(), 0.f);
    const double start = engine.Time().time;
    host::Promise played = popup->Play();
    RunTo(start, 0.3);
    // Past half size at half of the 0.6 s entry, so the ease is fast at first and slows down.
    EXPECT_GT(content->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(content->LocalScale().x, fadeGroup->Alpha());  // together, same ease
    RunTo(start, 0.6 + kFrame);
    EXPECT_EQ(content->LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(fadeGroup->Alpha(), 1.f);
    // The stay is still under way at 0.88 s; the fade out comes later and is almost done at 1.48
    // s.
    RunTo(start, 0.88);
    EXPECT_EQ(fadeGroup->Alpha(), 1.f);
    RunTo(start, 1.48);
    EXPECT_GT(fadeGroup->Alpha(), 0.f);
    EXPECT_TRUE(played.IsPending());
    RunTo(start, 1.5 + kFrame);
    EXPECT_EQ(fadeGroup->Alpha(), 0.f);
    EXPECT_TRUE(played.IsResolved());
    // A second play does not rewind: the content stays at full scale.
    popup->Play();
    // Less than 0.1 s into the second play, where a rewound content would still be well below full
    // scale.
    RunTo(start, 1.6);
    EXPECT_EQ(content->LocalScale(), glm::vec3(1.f));
}

// The message queue waits for each popup's promise: one removed mid-play must still settle.
TEST_F(PopupTest, APopupRemovedOrKilledMidPlayStillResolves) {
    host::Promise played = popup->Play();
    // The start is read at the call, so this runs 0.3 s from now, half way through the entry.
    RunTo(engine.Time().time, 0.3);
    host::Tweens().KillTweensOf(popup->Handle());
    // Killing the tweens settles the promise at once, with no frame in between.
    EXPECT_TRUE(played.IsResolved());

    // A killed popup can be played again, and the new promise replaces the settled one.
    played = popup->Play();
    RunTo(engine.Time().time, 0.3);
    engine.Remove(popup->Owner());
    // Removal is given two frames to take effect, still far short of the 1.5 s a full play needs.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_TRUE(played.IsResolved());
}

}  // namespace
