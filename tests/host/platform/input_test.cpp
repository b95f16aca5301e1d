/*
 * Drives the input system as a window would: events are queued, and engine.Frame() turns them into
 * the state the queries report for that frame. Pressed, released, delta, scroll and text describe
 * one frame only, while held keys, held pointers and positions last. Nearly every test therefore
 * follows the same pattern of queueing, calling Frame and checking. When events for one pointer
 * cannot be shown truthfully in one frame, the rest of the queue waits for the next.
 */
#include "host/platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/engine.h"

using host::Engine;
using host::Input;
using host::Key;
using host::Keystroke;
using host::Pointer;

namespace {

// The engine is declared before the input reference because members are initialised in that order
// and the reference is taken from the engine.
class InputTest : public ::testing::Test {
  protected:
    Engine engine;
    Input& input = host::GetInput(engine);
};

TEST_F(InputTest, PrimaryPointerPressAndReleaseHoldForOneFrameEach) {
    input.QueuePointerMove({10.f, 20.f});
    engine.Frame();
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10.f, 20.f));
    // The pointer starts at the origin, so the first move counts in full as delta.
    EXPECT_EQ(input.PointerDelta(), glm::vec2(10.f, 20.f));
    EXPECT_FALSE(input.PointerHeld());

    // A tap is one call but spans two frames: pressed in the first, released in the second.
    input.QueueTap({30.f, 40.f});
    engine.Frame();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    // The jump to the tap counts as movement: 30 - 10 and 40 - 20.
    EXPECT_EQ(input.PointerDelta(), glm::vec2(20.f, 20.f));
    EXPECT_EQ(input.PrimaryPointer().pressPosition, glm::vec2(30.f, 40.f));

    engine.Frame();
    EXPECT_FALSE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerDelta(), glm::vec2(0.f));

    engine.Frame();
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    // The mouse stays, hovering where it was let go.
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(30.f, 40.f));
}

TEST_F(InputTest, DownAndUpBetweenTwoFramesShowBothInOneFrame) {
    input.QueuePointerDown({5.f, 5.f});
    input.QueuePointerMove({8.f, 5.f});
    input.QueuePointerUp({9.f, 5.f});
    // Unlike QueueTap, a separately queued down and up are both taken in this frame. The pointer
    // ends up not held, so code that looks only at PointerHeld would miss the click.
    engine.Frame();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerHeld());
    // The press position stays where the button went down, although the pointer has moved on to x
    // = 9.
    EXPECT_EQ(input.PrimaryPointer().pressPosition, glm::vec2(5.f, 5.f));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(9.f, 5.f));
}

// One frame cannot show a release and then a new press: the press and what follows it wait for
// the next frame, so that each press gets its own release.
TEST_F(InputTest, APressAfterAReleaseInOneFrameWaitsForTheNext) {
    input.QueuePointerDown({1.f, 1.f});
    engine.Frame();
    input.QueuePointerUp({1.f, 1.f});
    input.QueuePointerDown({50.f, 60.f});
    input.QueueKey(Key::A, true);
    engine.Frame();
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerPressedThisFrame());
    EXPECT_FALSE(input.KeyHeld(Key::A));  // queued after the press: it keeps its order
    // The position also stays at the release point, since the waiting press carries the new one.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(1.f, 1.f));
    engine.Frame();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::A));
    EXPECT_EQ(input.PrimaryPointer().pressPosition, glm::vec2(50.f, 60.f));

    // Two taps between two frames are two frames of press and release.
    input.QueuePointerUp({50.f, 60.f});
    // This frame uses up the release, so the taps below start from a pointer that is not held.
    engine.Frame();
    // Queues down, up, down, up. The first frame takes the pair at x = 10 and stops at the second
    // down; the next frame takes the pair at x = 20.
    for (const float x : {10.f, 20.f}) {
        input.QueuePointerDown({x, 0.f});
        input.QueuePointerUp({x, 0.f});
    }
    for (const float x : {10.f, 20.f}) {
        engine.Frame();
        EXPECT_TRUE(input.PointerPressedThisFrame()) << x;
        EXPECT_TRUE(input.PointerReleasedThisFrame()) << x;
        EXPECT_EQ(input.PrimaryPointer().pressPosition, glm::vec2(x, 0.f));
    }
}

TEST_F(InputTest, TouchesAreFurtherPointersFromPressToTheFrameOfRelease) {
    input.QueuePointerDown(7, {100.f, 100.f});
    input.QueuePointerDown(3, {200.f, 50.f});
    input.QueuePointerMove(9, {1.f, 1.f});  // never went down: stale
    engine.Frame();
    // The primary pointer and two touches. Touches are listed in the order they went down, not by
    // id, and the move for id 9 creates none.
    ASSERT_EQ(input.Pointers().size(), 3u);
    EXPECT_EQ(input.Pointers()[0].id, host::kPrimaryPointer);
    EXPECT_EQ(input.Pointers()[1].id, 7);
    EXPECT_EQ(input.Pointers()[2].id, 3);
    EXPECT_TRUE(input.Pointers()[1].pressedThisFrame);
    // A new touch has no earlier position, so landing at (100, 100) is not reported as movement.
    EXPECT_EQ(input.Pointers()[1].delta, glm::vec2(0.f));
    EXPECT_FALSE(input.PointerPressedThisFrame());  // touches leave the primary pointer alone
    EXPECT_EQ(input.FindPointer(9), nullptr);

    input.QueuePointerMove(7, {110.f, 90.f});
    input.QueuePointerUp(3, {200.f, 50.f});
    engine.Frame();
    const Pointer* seven = input.FindPointer(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_TRUE(seven->held);
    EXPECT_FALSE(seven->pressedThisFrame);
    EXPECT_EQ(seven->delta, glm::vec2(10.f, -10.f));
    // A released touch is still listed in its release frame, so its end can be seen; one frame
    // later the lookup gives null.
    ASSERT_NE(input.FindPointer(3), nullptr);
    EXPECT_TRUE(input.FindPointer(3)->releasedThisFrame);

    engine.Frame();
    EXPECT_EQ(input.FindPointer(3), nullptr);
    EXPECT_EQ(input.Pointers().size(), 2u);

    // The press half is ignored because touch 7 is down, but the release half still counts and
    // comes one frame later, as for any tap.
    input.QueueTap(7, {0.f, 0.f});  // already held: no new press, released next frame
    engine.Frame();
    EXPECT_FALSE(input.FindPointer(7)->pressedThisFrame);
    engine.Frame();
    EXPECT_TRUE(input.FindPointer(7)->releasedThisFrame);
}

TEST_F(InputTest, KeysArePressedOnceAndRepeatsDoNotUndoAPress) {
    input.QueueKey(Key::Backspace, true);
    // A repeat in the same frame as the real press must not clear the pressed flag.
    input.QueueKey(Key::Backspace, true, true);
    engine.Frame();
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::Backspace));
    EXPECT_TRUE(input.KeyHeld(Key::Backspace));

    input.QueueKey(Key::Backspace, true, true);
    engine.Frame();
    EXPECT_FALSE(input.KeyPressedThisFrame(Key::Backspace));
    // A repeat is not a new press but still gives a keystroke, which lets a held Backspace go on
    // deleting.
    EXPECT_EQ(input.KeystrokesThisFrame().size(), 1u);

    input.QueueKey(Key::Backspace, false);
    engine.Frame();
    EXPECT_TRUE(input.KeyReleasedThisFrame(Key::Backspace));
    EXPECT_FALSE(input.KeyHeld(Key::Backspace));
    // Releasing a key gives no keystroke.
    EXPECT_TRUE(input.KeystrokesThisFrame().empty());

    engine.Frame();
    EXPECT_FALSE(input.KeyReleasedThisFrame(Key::Backspace));
}

TEST_F(InputTest, TextAndEditingKeysArriveInTheOrderTyped) {
    // The two escaped bytes are one accented letter in UTF-8.
    input.QueueText("h\xc3\xa9");
    input.QueueKey(Key::Backspace, true);
    input.QueueKey(Key::Backspace, false);
    input.QueueText("llo");
    input.QueueKey(Key::Left, true);
    input.QueueKey(Key::None, true);  // not a key: dropped
    engine.Frame();
    // The plain text ignores editing keys: Backspace removes nothing here. Code that edits a field
    // has to follow the keystrokes, which keep text and keys in sequence.
    EXPECT_EQ(input.TextThisFrame(), "h\xc3\xa9llo");
    std::vector<std::string> strokes;
    for (const Keystroke& k : input.KeystrokesThisFrame()) {
        // A keystroke with Key::None carries text; any other carries a key.
        strokes.emplace_back(k.key == Key::None ? std::string(k.text)
                                                : "<" + std::string(host::KeyName(k.key)) + ">");
    }
    EXPECT_EQ(strokes, (std::vector<std::string>{"h\xc3\xa9", "<Backspace>", "llo", "<Left>"}));

    engine.Frame();
    EXPECT_TRUE(input.TextThisFrame().empty());
    EXPECT_TRUE(input.KeystrokesThisFrame().empty());
}

TEST_F(InputTest, ScrollAddsUpWithinAFrame) {
    input.QueueScroll({0.f, 1.f});
    input.QueueScroll({0.5f, 2.f});
    engine.Frame();
    // Both axes are summed: 0 + 0.5 and 1 + 2.
    EXPECT_EQ(input.ScrollThisFrame(), glm::vec2(0.5f, 3.f));
    engine.Frame();
    EXPECT_EQ(input.ScrollThisFrame(), glm::vec2(0.f));
}

TEST(KeyNameTest, EveryKeyHasADistinctNameThatReadsBack) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        // If two keys shared a name, at least one of them would read back as the other, so this
        // round trip also proves the names distinct.
        EXPECT_EQ(host::KeyFromName(host::KeyName(key)), key) << host::KeyName(key);
    }
    EXPECT_EQ(host::KeyName(Key::F3), "F3");
    EXPECT_EQ(host::KeyName(Key::Digit7), "Digit7");
    // An unknown name and the name "None" give the same result, so a caller cannot tell them
    // apart.
    EXPECT_EQ(host::KeyFromName("NoSuchKey"), Key::None);
    EXPECT_EQ(host::KeyFromName("None"), Key::None);
}

}  // namespace
