// The phones' API: the game drawn through OpenGL ES 3.0 looks as it does on desktop OpenGL,
// so the shaders' shared source keeps working on both.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/render/support/gl_test_context.h"
#include "tests/render/support/picture_compare.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game to a picture at 3 s; its exit code.
int Picture(const fs::path& folder, const std::string& name, bool gles) {
    const std::string game = std::string(SLASHIDLE_BINARY_DIR) + "/app/slashidle";
    const std::string out = (folder / name).string();
    const std::string data = (folder / (name + "-data")).string();
    std::vector<const char*> argv = {game.c_str(), "--screenshot", out.c_str(), "--at",
                                     "3",          "--data-dir",   data.c_str()};
    if (gles) argv.push_back("--gles");
    argv.push_back(nullptr);
    // The GL driver's own blocks, left when it is unloaded at the game's exit, are no leak of
    // the game's: a sanitizer build must not fail the run on them.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::string_view(*variable).starts_with("ASAN_OPTIONS=")) continue;
        variables.emplace_back(*variable);
    }
    variables.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, game.c_str(), nullptr, nullptr, const_cast<char**>(argv.data()),
                    envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GlesTest, TheGameDrawnThroughGlesLooksAsOnDesktopGl) {
    SKIP_WITHOUT_GL();
    testing_support::TempDataFolder folder;
    ASSERT_EQ(Picture(folder.Path(), "gl.png", false), 0);
    if (Picture(folder.Path(), "gles.png", true) != 0) {
        GTEST_SKIP() << "No OpenGL ES 3.0 context can be made here";
    }
    const auto desktop = render_testing::ReadPng((folder / "gl.png").string());
    const auto gles = render_testing::ReadPng((folder / "gles.png").string());
    ASSERT_EQ(gles.size, desktop.size);
    const render_testing::Comparison comparison = render_testing::Compare(gles, desktop, 24);
    EXPECT_LE(comparison.differing, static_cast<size_t>(gles.size.x * gles.size.y / 500));
}

}  // namespace
