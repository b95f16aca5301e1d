/*
 * Exercises the file helpers against a real temporary folder: atomic writes, reads that tell
 * missing from unreadable, numbered backups, moving a file aside, and UTC timestamps. Failures are
 * made with real file system obstacles, such as a file where a folder is needed. An IoError counts
 * as true when something failed, so EXPECT_FALSE around a write means that it succeeded.
 */
#include "host/platform/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace files = host::files;
using testing_support::TempDataFolder;

namespace {

// Counts direct entries only, hidden ones included, so a leftover temporary with a leading dot
// would show up.
size_t FileCount(const std::filesystem::path& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(FilesTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TempDataFolder folder;
    const auto path = folder / "save_data.json";
    EXPECT_FALSE(files::WriteAtomic(path, "first"));
    EXPECT_FALSE(files::WriteAtomic(path, "second, longer"));
    EXPECT_EQ(files::ReadAll(path), "second, longer");
    EXPECT_EQ(FileCount(folder.Path()), 1u);
    // Missing parent folders are not created; the write fails instead.
    EXPECT_TRUE(files::WriteAtomic(folder / "no/such/folder/file", "x"));
}

TEST(FilesTest, TheSameFailureGivesTheSameText) {
    TempDataFolder folder;
    std::ofstream(folder / "a-file") << "x";
    const auto impossible = folder / "a-file" / "save_data.json";  // its folder is a file
    const files::IoError first = files::WriteAtomic(impossible, "x");
    EXPECT_TRUE(first);
    // The content differs between the calls but the text must not, so the message may not hold
    // anything that changes per attempt, such as a temporary name.
    EXPECT_EQ(files::WriteAtomic(impossible, "y").text, first.text);
    EXPECT_NE(first.text.find("save_data.json"), std::string::npos);
}

TEST(FilesTest, TemporariesOfDeadProcessesAreRemovedAtTheFirstWrite) {
    TempDataFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors, so the folder object is destroyed only in the parent. Once waitpid
    // has collected the child, its id belongs to no running process and can stand for a dead
    // writer.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const auto dead = folder / (".target.json.tmp-" + std::to_string(child) + "-1f");
    // The parent of the test process serves as a writer that is still running and is not the test
    // itself.
    const auto alive = folder / (".target.json.tmp-" + std::to_string(::getppid()) + "-2f");
    // The writer is dead here too, but the temporary belongs to another target, so a write to
    // target.json must leave it.
    const auto other = folder / (".other.json.tmp-" + std::to_string(child) + "-3f");
    for (const auto& path : {dead, alive, other}) std::ofstream(path) << "partial";
    EXPECT_FALSE(files::WriteAtomic(folder / "target.json", "whole"));
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(alive));  // its writer may still be at work
    EXPECT_TRUE(std::filesystem::exists(other));
}

// Only a missing file is "nothing stored": one that is there but cannot be read must not be
// taken for a first start (and written over).
TEST(FilesTest, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    TempDataFolder folder;
    std::ofstream(folder / "file") << "bytes";
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink("/proc/self/mem", folder / "eio");  // reads fail with EIO
    using Outcome = files::ReadResult::Outcome;
    const struct {
        const char* name;
        Outcome outcome;
        const char* error;
    } cases[] = {
        {"file", Outcome::Read, ""},
        {"missing", Outcome::Missing, ""},
        {"folder", Outcome::Failed, "Is a directory"},
        {"eio", Outcome::Failed, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const files::ReadResult read = files::Read(folder / c.name);
        EXPECT_EQ(read.outcome, c.outcome);
        // An empty expected text is found in any string, so this line matters only for the two
        // failing cases.
        EXPECT_NE(read.error.text.find(c.error), std::string::npos) << read.error.text;
        // ReadAll folds missing and failed into one empty result; callers that must tell them
        // apart need Read.
        EXPECT_EQ(files::ReadAll(folder / c.name).has_value(), c.outcome == Outcome::Read);
    }
    EXPECT_EQ(files::Read(folder / "file").bytes, "bytes");
}

TEST(FilesTest, BackupsKeepTheLastThreeVersions) {
    TempDataFolder folder;
    const auto path = folder / "save_data.json";
    // Each round writes the file and then rotates the same bytes in, so backup 1 equals the
    // current file. After v4 the backups hold v4, v3 and v2, and v1 has dropped out.
    for (const char* version : {"v1", "v2", "v3", "v4"}) {
        ASSERT_FALSE(files::WriteAtomic(path, version));
        ASSERT_FALSE(files::RotateBackups(path, version));
    }
    EXPECT_EQ(files::BackupPath(path, 2), folder / "save_data.bak-2.json");
    EXPECT_EQ(files::ReadAll(files::BackupPath(path, 1)), "v4");
    EXPECT_EQ(files::ReadAll(files::BackupPath(path, 2)), "v3");
    EXPECT_EQ(files::ReadAll(files::BackupPath(path, 3)), "v2");
    // The file itself plus three backups.
    EXPECT_EQ(FileCount(folder.Path()), 4u);
}

TEST(FilesTest, KeepAsideMovesTheBytesUnderANewNameEachTime) {
    TempDataFolder folder;
    const auto path = folder / "save_data.json";
    std::ofstream(path) << "first";
    const auto first = files::KeepAside(path);
    // The first move left the path free, so this makes a new file. Both moves may fall within the
    // same second, so a name built from the time in seconds alone would not be enough.
    std::ofstream(path) << "second";
    const auto second = files::KeepAside(path);
    EXPECT_TRUE(first.filename().string().starts_with("save_data.corrupt-")) << first;
    EXPECT_EQ(first.extension(), ".json");
    EXPECT_NE(first, second);
    EXPECT_EQ(files::ReadAll(first), "first");
    EXPECT_EQ(files::ReadAll(second), "second");

    files::IoError error;
    // With the file gone, failure shows as an empty path, and the reason goes to the optional
    // error argument.
    EXPECT_EQ(files::KeepAside(path, &error), std::filesystem::path());  // nothing to move
    EXPECT_NE(error.text.find("save_data.json"), std::string::npos) << error.text;
}

// The timestamp is right past 2038 too, where a 32-bit time_t would wrap.
TEST(FilesTest, UtcTimestampNamesTheMomentInUtc) {
    using namespace std::chrono;
    // The third case is 2^31 seconds after 1970, the first moment a signed 32-bit count cannot
    // hold; the fourth is a leap day.
    const struct {
        sys_seconds at;
        const char* text;
    } cases[] = {
        {sys_days{1970y / 1 / 1}, "19700101T000000Z"},
        {sys_days{2026y / 12 / 23} + 13h + 4min + 5s, "20261223T130405Z"},
        {sys_days{2038y / 1 / 19} + 3h + 14min + 8s, "20380119T031408Z"},
        {sys_days{2040y / 2 / 29} + 23h + 59min + 59s, "20400229T235959Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::files::UtcTimestamp(c.at), c.text);
    // Without an argument the value can't be predicted, so only the length is checked: 8 date
    // digits, T, 6 time digits and Z.
    EXPECT_EQ(host::files::UtcTimestamp().size(), 16u);
}

}  // namespace
