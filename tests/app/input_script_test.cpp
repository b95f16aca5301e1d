/*
 * Takes InputScript through recording, saving, loading and replaying, with a real engine at the
 * receiving end. For each frame the script queues its events into the engine's input, then the
 * engine runs the frame, and only then are presses and positions read. Save and Load report
 * through a string: empty means success, anything else is the problem.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/core/engine.h"
#include "tests/support/temp_folder.h"

namespace {

struct InputScriptTest : ::testing::Test {
    testing_support::TempDataFolder folder;

    // Each call overwrites the same file, so only the latest text can be loaded. The temporary
    // stream closes at the end of its statement, so the text is on disk before the path is
    // returned.
    std::string Write(const std::string& text) {
        const std::string path = (folder / "input.jsonl").string();
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(InputScriptTest, ARecordingReplaysTheSameInputAtTheSameFrames) {
    InputScript recorded;
    recorded.SetScreen({540.f, 960.f});
    InputEvent down{.kind = InputEvent::Kind::Down, .frame = 2, .position = {100.f, 200.f}};
    InputEvent up{.kind = InputEvent::Kind::Up, .frame = 3, .position = {100.f, 200.f}};
    InputEvent touch{
        .kind = InputEvent::Kind::Down, .frame = 3, .pointer = 1, .position = {300.f, 50.f}};
    InputEvent key{.kind = InputEvent::Kind::Key, .frame = 4, .key = host::Key::S, .down = true};
    // The quote and the non-ASCII letter make the text depend on escaping and UTF-8 surviving the
    // trip through the file.
    InputEvent text{.kind = InputEvent::Kind::Text, .frame = 4, .text = "é\"x"};
    for (const InputEvent& event : {down, up, touch, key, text}) recorded.Add(event);
    const std::string path = (folder / "run.jsonl").string();
    ASSERT_EQ(recorded.Save(path), "");

    InputScript replay;
    ASSERT_EQ(replay.Load(path), "");
    ASSERT_EQ(replay.Events().size(), 5u);
    EXPECT_EQ(replay.Events()[4].text, "é\"x");

    host::Engine engine;
    host::Input& input = host::GetInput(engine);
    // The same size as recorded, so positions come through unscaled.
    input.SetScreenSize({540.f, 960.f});
    std::vector<std::string> seen;
    // Runs one frame past the last event, at frame 4, so a press reported twice would show up in
    // the list.
    for (int64_t frame = 0; frame < 6; ++frame) {
        replay.QueueFrame(frame, input, input.ScreenSize());
        engine.Frame();
        if (input.PointerPressedThisFrame()) seen.push_back("down " + std::to_string(frame));
        if (input.PointerReleasedThisFrame()) seen.push_back("up " + std::to_string(frame));
        if (input.FindPointer(1) && input.FindPointer(1)->pressedThisFrame) {
            seen.push_back("touch " + std::to_string(frame));
        }
        if (input.KeyPressedThisFrame(host::Key::S)) seen.push_back("S " + std::to_string(frame));
    }
    // Within a frame the order is that of the checks above, so frame 3 gives "up" before "touch".
    EXPECT_EQ(seen, (std::vector<std::string>{"down 2", "up 3", "touch 3", "S 4"}));
    // The second pointer's press at (300, 50) leaves the main pointer where it was.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(100.f, 200.f));
    EXPECT_TRUE(replay.Done());
}

TEST_F(InputScriptTest, PositionsFollowTheScreenTheyAreReplayedOn) {
    InputScript replay;
    ASSERT_EQ(
        replay.Load(Write("{\"screen\": [540, 960]}\n{\"frame\": 0, \"down\": [270, 480]}\n")), "");
    host::Engine engine;
    host::Input& input = host::GetInput(engine);
    // Twice the recorded screen each way, so (270, 480) becomes (540, 960).
    replay.QueueFrame(0, input, {1080.f, 1920.f});
    engine.Frame();
    EXPECT_EQ(input.PointerPosition(), glm::vec2(540.f, 960.f));
}

TEST_F(InputScriptTest, AFileThatIsNoRecordingIsRefusedWithTheLineAtFault) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "is empty"},
        {"{\"frame\": 0, \"down\": [1, 2]}\n", "line 1: expected {\"screen\""},
        {"{\"screen\": [0, 960]}\n", "line 1: the screen has no size"},
        {"{\"screen\": [540, 960]}\nnot json\n", "line 2: not an input event"},
        {"{\"screen\": [540, 960]}\n{\"frame\": 1, \"down\": [1]}\n", "line 2: not an input"},
        {"{\"screen\": [540, 960]}\n{\"frame\": 1, \"key\": \"NoSuchKey\", \"down\": true}\n",
         "line 2: not an input"},
        {"{\"screen\": [540, 960]}\n{\"frame\": -1, \"up\": [1, 2]}\n", "line 2: not an input"},
        {"{\"screen\": [540, 960]}\n{\"frame\": 5, \"up\": [1, 2]}\n{\"frame\": 4, \"up\": [1, "
         "2]}\n",
         "line 3: frames go backwards"},
    };
    for (const auto& c : cases) {
        InputScript script;
        const std::string problem = script.Load(Write(c.text));
        // Each case gives only a part of the message, so the rest of the wording is free to
        // change.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " gave: " << problem;
    }
    InputScript missing;
    EXPECT_NE(missing.Load((folder / "none.jsonl").string()), "");
}

}  // namespace
