// A recorded input script replayed headless and in a window plays the same game: the same
// events at the same frames, and the same save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A tap on the play field (an attack), fast forward held, a throw cut and paid, a tap on the
// upgrades button (the popup opens and pauses the game), a tap on the paused field, a save.
constexpr std::string_view kScript = R"({"screen": [540, 960]}
{"frame": 20, "down": [270, 600]}
{"frame": 24, "up": [270, 600]}
{"frame": 40, "key": "S", "down": true}
{"frame": 70, "key": "S", "down": false}
{"frame": 190, "down": [66.7, 50]}
{"frame": 194, "up": [66.7, 50]}
{"frame": 230, "down": [200, 500]}
{"frame": 233, "up": [200, 500]}
)";

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `arguments`, adding `variables` to its environment.
GameRun RunGame(const fs::path& folder, const std::string& name, std::vector<std::string> arguments,
                const std::vector<std::string>& variables) {
    // The emulator's words come first when the tests run under one.
    std::vector<std::string> words = {SLASHIDLE_GAME_LAUNCHER};
    words.push_back(std::string(SLASHIDLE_BINARY_DIR) + "/app/slashidle");
    arguments.insert(arguments.begin(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // The GL driver's own blocks, left at its unloading, are no leak of the game's.
        if (std::string_view(*variable).starts_with("ASAN_OPTIONS=")) continue;
        environment.emplace_back(*variable);
    }
    environment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    environment.insert(environment.end(), variables.begin(), variables.end());
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const std::string log = (folder / (name + ".log")).string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    GameRun run;
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.output = Read(log);
    return run;
}

std::vector<std::string> Replay(const fs::path& folder, const std::string& name) {
    return {"--replay",   (folder / "input.jsonl").string(),
            "--seconds",  "5.5",
            "--seed",     "5",
            "--data-dir", (folder / (name + "-data")).string(),
            "--events",   (folder / (name + ".jsonl")).string()};
}

TEST(ReplayTest, TheSameReplayGivesTheSameEventsAndSaveHeadlessAndInAWindow) {
    testing_support::TempDataFolder folder;
    std::ofstream(folder / "input.jsonl") << kScript;

    std::vector<std::string> headless = Replay(folder.Path(), "headless");
    headless.insert(headless.begin(), "--headless");
    const GameRun played = RunGame(folder.Path(), "headless", headless, {});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string events = Read(folder / "headless.jsonl");
    // The input reached the game: the taps, the popup they opened, and play around them.
    for (const char* event : {R"("event": "tap", "x": 270, "y": 600)", R"("event": "popup_show")",
                              R"("event": "cut")", R"("event": "save")"}) {
        EXPECT_NE(events.find(event), std::string::npos) << event << " missing in\n" << events;
    }

    if (!SLASHIDLE_GAME_HAS_WINDOW) GTEST_SKIP() << "This build of the game has no window";
    // A real window where there is a display, SDL's offscreen one (EGL) where there is none;
    // no sound either way.
    std::vector<std::string> variables = {"SDL_AUDIODRIVER=dummy"};
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') variables.emplace_back("SDL_VIDEODRIVER=offscreen");
    // Twenty pictures a second: several logic frames per picture, as on a slow machine.
    std::vector<std::string> window = Replay(folder.Path(), "window");
    window.insert(window.end(), {"--fps", "20"});
    const GameRun windowed = RunGame(folder.Path(), "window", window, variables);
    if (windowed.output.find("This build has no window") != std::string::npos) {
        GTEST_SKIP() << "This build of the game has no window";
    }
    if (windowed.exitCode != 0 &&
        windowed.output.find("No window could be opened") != std::string::npos) {
        GTEST_SKIP() << "No window with an OpenGL context can be opened here:\n" << windowed.output;
    }
    ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
    ASSERT_NE(windowed.output.find("fps drawn"), std::string::npos) << windowed.output;

    // Not a frame more in the window, however many it plays per picture.
    for (const GameRun* run : {&played, &windowed}) {
        EXPECT_NE(run->output.find("5.5 s simulated in 330 frames"), std::string::npos)
            << run->output;
    }

    EXPECT_EQ(Read(folder / "window.jsonl"), events);
    EXPECT_EQ(Read(folder / "window-data" / "save_data.json"),
              Read(folder / "headless-data" / "save_data.json"));
}

// The autoplay opens the upgrades popup at 12.9 s of this seed and closes it with a tap on Close
// at 14.1 s; its recording, replayed without it, plays the same game.
TEST(ReplayTest, ARecordedAutoplayReplaysToTheSameEventsPopupClosedIncluded) {
    testing_support::TempDataFolder folder;
    const auto run = [&](const std::string& name, std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--headless", "--seconds", "15", "--seed", "5",
                                           "--data-dir", (folder / (name + "-data")).string(),
                                           "--events", (folder / (name + ".jsonl")).string()});
        const GameRun played = RunGame(folder.Path(), name, arguments, {});
        EXPECT_EQ(played.exitCode, 0) << played.output;
        return Read(folder / (name + ".jsonl"));
    };
    const std::string recording = (folder / "recorded-input.jsonl").string();
    const std::string live = run("live", {"--autoplay", "--record", recording});
    for (const char* event : {R"("event": "popup_show")", R"("event": "popup_hide")"}) {
        ASSERT_NE(live.find(event), std::string::npos) << event << " missing in\n" << live;
    }
    ASSERT_NE(Read(recording).find(R"("down")"), std::string::npos) << Read(recording);

    EXPECT_EQ(run("replayed", {"--replay", recording}), live);
}

// A hand-written script where the tap on Close goes down in the frame the tap on the upgrades
// button comes up: each tap is its own press and release, so the popup opens and closes.
TEST(ReplayTest, APressInTheFrameOfTheLastReleaseIsATapOfItsOwn) {
    testing_support::TempDataFolder folder;
    std::ofstream(folder / "input.jsonl") << R"({"screen": [540, 960]}
{"frame": 771, "down": [100, 75]}
{"frame": 772, "up": [100, 75]}
{"frame": 772, "down": [470, 765]}
{"frame": 775, "up": [470, 765]}
)";
    const GameRun played =
        RunGame(folder.Path(), "replayed",
                {"--headless", "--replay", (folder / "input.jsonl").string(), "--seconds", "15",
                 "--seed", "5", "--data-dir", (folder / "data").string(), "--events",
                 (folder / "events.jsonl").string()},
                {});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const std::string events = Read(folder / "events.jsonl");
    for (const char* event : {R"("event": "popup_show")", R"("event": "popup_hide")"}) {
        EXPECT_NE(events.find(event), std::string::npos) << event << " missing in\n" << events;
    }
}

}  // namespace
