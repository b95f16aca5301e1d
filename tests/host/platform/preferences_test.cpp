#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "host/core/log.h"
#include "host/platform/files.h"
#include "host/platform/preferences.h"
#include "tests/support/temp_folder.h"

namespace prefs = host::Preferences;
using testing_support::TempDataFolder;

TEST(PreferencesTest, ValuesSurviveARestartOfTheProcess) {
    TempDataFolder folder;
    // A child process writes and exits; this one reads what it left.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        prefs::SetInt("haptics", 0);
        prefs::SetString("save_data", "{\"entities\":{}}");
        prefs::SetInt("count", 41);
        prefs::SetInt("count", 42);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    prefs::Reload();
    EXPECT_EQ(prefs::GetInt("haptics", 1), 0);
    EXPECT_EQ(prefs::GetInt("count"), 42);
    EXPECT_EQ(prefs::GetString("save_data"), "{\"entities\":{}}");
    EXPECT_FALSE(prefs::HasKey("missing"));
    EXPECT_EQ(prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(prefs::GetInt("save_data", 5), 5);  // a string is no int
}

TEST(PreferencesTest, UnreadableFileIsKeptAsideWithOneWarningAndTheNextWriteLasts) {
    for (const std::string& garbage :
         {std::string("{\"haptics\": 1, \"save_da"), std::string("\x01\xff garbage"),
          std::string("[1, 2]"), std::string()}) {
        TempDataFolder folder;
        std::ofstream(folder / "preferences.json") << garbage;
        host::LogCapture log;
        EXPECT_FALSE(prefs::HasKey("haptics"));
        prefs::SetInt("haptics", 0);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u) << garbage;
        prefs::Reload();
        EXPECT_EQ(prefs::GetInt("haptics", 1), 0);
        size_t kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("preferences.corrupt-")) {
                ++kept;
                EXPECT_EQ(host::files::ReadAll(entry.path()), garbage);
            }
        }
        EXPECT_EQ(kept, 1u);
    }
}

TEST(FilesTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TempDataFolder folder;
    const auto path = folder / "save_data.json";
    EXPECT_EQ(host::files::WriteAtomic(path, "first"), "");
    EXPECT_EQ(host::files::WriteAtomic(path, "second, longer"), "");
    EXPECT_EQ(host::files::ReadAll(path), "second, longer");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u);
    EXPECT_NE(host::files::WriteAtomic(folder / "no/such/folder/file", "x"), "");
}

TEST(FilesTest, SameFailureGivesTheSameTextAndPreferencesReportIt) {
    TempDataFolder folder;
    std::ofstream(folder / "a-file") << "x";
    const auto impossible = folder / "a-file" / "save_data.json";  // its folder is a file
    const std::string first = host::files::WriteAtomic(impossible, "x");
    EXPECT_NE(first, "");
    EXPECT_EQ(host::files::WriteAtomic(impossible, "y"), first);
    EXPECT_NE(first.find("save_data.json"), std::string::npos);

    host::DataFolder::Set(folder / "a-file" / "data");
    host::Preferences::Reload();
    host::LogCapture log;
    EXPECT_NE(prefs::SetInt("haptics", 0), "");
    EXPECT_NE(prefs::SetInt("haptics", 1), "");
    EXPECT_EQ(log.Texts(host::LogLevel::Error).size(), 2u);  // the folder, then one write error
    EXPECT_EQ(prefs::GetInt("haptics"), 1);                  // kept in memory meanwhile
}

TEST(FilesTest, TemporariesOfDeadProcessesAreRemovedAtTheFirstWrite) {
    TempDataFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const auto dead = folder / (".target.json.tmp-" + std::to_string(child) + "-1f");
    const auto alive = folder / (".target.json.tmp-" + std::to_string(::getppid()) + "-2f");
    const auto other = folder / (".other.json.tmp-" + std::to_string(child) + "-3f");
    for (const auto& path : {dead, alive, other}) std::ofstream(path) << "partial";
    EXPECT_EQ(host::files::WriteAtomic(folder / "target.json", "whole"), "");
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(alive));  // its writer may still be at work
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(FilesTest, AFolderIsNoFileToRead) {
    TempDataFolder folder;
    EXPECT_EQ(host::files::ReadAll(folder.Path()), std::nullopt);
    EXPECT_EQ(host::files::ReadAll(folder / "missing"), std::nullopt);
}
